// Small helpers the screen builders of both scenes share: rectangles, images, labels, buttons and
// sounds, placed in reference pixels relative to the parent's centre. Sprites and clips come from
// the scenes' kit (scenes/Kit.h).
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"

namespace controles {

inline const glm::vec4 kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kAmbar{1.0f, 0.78f, 0.25f, 1.0f};
inline const glm::vec4 kGris{0.75f, 0.78f, 0.8f, 1.0f};

// An object with a rectangle at `at` (pixels from the parent's centre).
inline eng::Object& Caja(eng::World& w, eng::Object& parent, std::string name, glm::vec2 at, glm::vec2 size) {
  eng::Object& o = w.Create(std::move(name), &parent);
  o.Add<eng::RectBox>(size);
  o.SetLocalPosition({at.x, at.y, 0.0f});
  return o;
}

inline eng::UiImage& Imagen(eng::Object& o, eng::SpriteRef sprite, glm::vec4 color = kBlanco, bool raycast = false) {
  auto& img = o.Add<eng::UiImage>();
  img.sprite = std::move(sprite);
  img.color = color;
  img.raycastTarget = raycast;
  return img;
}

inline eng::UiText& Texto(eng::Object& o, std::string text, float size, glm::vec4 color = kBlanco,
                          eng::TextAlign align = eng::TextAlign::Center) {
  auto& t = o.Add<eng::UiText>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.align = align;
  return t;
}

// A label on its own object.
inline eng::UiText& Etiqueta(eng::World& w, eng::Object& parent, std::string name, glm::vec2 at, glm::vec2 size,
                             std::string text, float fontSize, glm::vec4 color = kBlanco,
                             eng::TextAlign align = eng::TextAlign::Center) {
  return Texto(Caja(w, parent, std::move(name), at, size), std::move(text), fontSize, color, align);
}

// A button: an image that takes touches and the control that calls `click` when released over it.
inline eng::UiButton& Boton(eng::Object& o, eng::SpriteRef sprite, std::function<void()> click) {
  Imagen(o, std::move(sprite), kBlanco, true);
  auto& b = o.Add<eng::UiButton>();
  if (click) b.clicked.push_back(std::move(click));
  return b;
}

inline eng::AudioSource& Sonido(eng::Object& o, eng::ClipRef clip, bool loop = false, float volume = 1.0f) {
  auto& s = o.Add<eng::AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  s.volume = volume;
  return s;
}

// Calls a member of the component on `o` when the control fires; nothing if it has gone.
template <class T>
std::function<void()> Llama(T& component, void (T::*member)()) {
  eng::Ref<T> ref(&component);
  return [ref, member] {
    if (T* c = ref.get()) (c->*member)();
  };
}

}  // namespace controles
