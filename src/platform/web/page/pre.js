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

// A recording to play back instead of a game (?replay): the one a player dropped on the page, kept
// for the reload in sessionStorage, or a file of that name beside the page (?replay=NAME).
Module['preRun'].push(function () {
  var asked = new URLSearchParams(location.search).get('replay');
  if (asked === null) return;
  var dropped = sessionStorage.getItem('artillero-replay');
  if (dropped !== null) {
    sessionStorage.removeItem('artillero-replay');
    Module['replayText'] = dropped;
    return;
  }
  if (asked === '') {
    Module['replayError'] = 'no recording was dropped on the page';
    return;
  }
  addRunDependency('replay');
  fetch(asked)
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    })
    .then(function (text) {
      Module['replayText'] = text;
    }, function (e) {
      Module['replayError'] = 'cannot fetch ' + asked + ': ' + (e && e.message ? e.message : e);
    })
    .then(function () {
      removeRunDependency('replay');
    });
});
