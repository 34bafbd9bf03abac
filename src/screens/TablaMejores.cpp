/*
 * Fills the card from the stored table each time it opens, so a newly saved game shows without any
 * notification. OnFrame closes it when play starts, and Alternar opens it with no place picked
 * out.
 */
#include "screens/TablaMejores.h"

#include <string>

#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "flow/MejoresPartidas.h"
#include "words/Estados.h"

namespace {

const glm::vec4 kTexto{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kResaltada{1.0f, 0.85f, 0.3f, 1.0f};

void Poner(const eng::Ref<eng::UiText>& t, std::string texto, const glm::vec4& color) {
  if (!t) return;
  t->text = std::move(texto);
  t->color = color;
}

}  // namespace

void TablaMejores::OnFrame() {
  if (abierta() && GameManager::instancia && GameManager::instancia->gameState == estados::PlayGame) Cerrar();
}

bool TablaMejores::abierta() const {
  return tarjeta && tarjeta->activeSelf();
}

void TablaMejores::Abrir(int resaltar) {
  const std::vector<mejores::Partida> tabla = mejores::Leer(engine().settings());
  // Walks the rows rather than the table: rows past its end are blanked, which clears text left
  // from an earlier opening, and games beyond the last row are ignored.
  for (size_t i = 0; i < filas.size(); ++i) {
    const Fila& f = filas[i];
    const bool hay = i < tabla.size();
    // Places count from 1: resaltar 3 lights the row at index 2, and 0 matches no row.
    const glm::vec4 color = static_cast<int>(i) + 1 == resaltar ? kResaltada : kTexto;
    Poner(f.lugar, hay ? std::to_string(i + 1) + "." : "", color);
    Poner(f.puntos, hay ? std::to_string(tabla[i].puntos) : "", color);
    Poner(f.nivel, hay ? std::to_string(tabla[i].nivel) : "", color);
    Poner(f.fecha, hay ? mejores::Fecha(tabla[i].fecha) : "", color);
  }
  if (vacia) vacia->enabled = tabla.empty();
  if (tarjeta) tarjeta->SetActive(true);
}

void TablaMejores::Cerrar() {
  if (tarjeta) tarjeta->SetActive(false);
}

void TablaMejores::Alternar() {
  if (abierta()) {
    Cerrar();
  } else {
    Abrir();
  }
}
