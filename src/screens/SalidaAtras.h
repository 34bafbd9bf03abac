// The device's back button (Escape on a computer, when it does not open the settings). It first
// closes what is open (a card, the terms page) or takes the player one step back (the start panel
// to the title console, play to the settings); where it would leave the game it asks first, QUIT
// or STAY, and while it asks, back answers STAY. The title scene and the game scene each make one.
//
// What it closes first: the controls card, the best games, the terms page, EXIT's question; the
// title's X asks the same question. scenes/Salida.h makes it with its question.
#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"

class SalidaAtras : public eng::Component {
 public:
  eng::Ref<eng::Object> pregunta;            // QUIT or STAY, shown while it asks; none: back quits at once
  std::vector<std::function<bool()>> antes;  // what back does first, in order; true: it did that

  void OnFrame() override;

  void Preguntar();  // shows the question
  void Quedarse();   // STAY: the question goes, the game goes on
  void Salir();      // QUIT: the application ends
  bool preguntando() const;
};
