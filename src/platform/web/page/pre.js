// Before the program starts: the font's bytes, fetched beside the program while it compiles (the
// program has no file system; WebPage::FontFile takes them from here).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('font');
  fetch('font.ttf')
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then(function (bytes) {
      Module['fontBytes'] = new Uint8Array(bytes);
    }, function (e) {
      Module['fontError'] = 'cannot fetch font.ttf: ' + (e && e.message ? e.message : e);
    })
    .then(function () {
      removeRunDependency('font');
    });
});
