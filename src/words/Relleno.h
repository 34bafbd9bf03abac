// Small number-text helpers shared by the level controller and the clock.
#pragma once

#include <cstdlib>
#include <string>

namespace relleno {

// Left-fills a time text with zeros to four digits; empty texts and texts of four or more
// characters are returned unchanged.
inline std::string Cuatro(const std::string& valor) {
  switch (valor.size()) {
    case 1:
      return "000" + valor;
    case 2:
      return "00" + valor;
    case 3:
      return "0" + valor;
    default:
      return valor;
  }
}

// The integer value of a decimal text; 0 for a text that holds none.
inline int Entero(const std::string& valor) {
  return static_cast<int>(std::strtol(valor.c_str(), nullptr, 10));
}

// Digit at position i of a text of digits, 0 where the text has no digit there.
inline int Digito(const std::string& valor, size_t i) {
  return i < valor.size() && valor[i] >= '0' && valor[i] <= '9' ? valor[i] - '0' : 0;
}

}  // namespace relleno
