/*
 * Plays the audio source on its own object unless SaveFx is nonzero.
 */
#include "flow/TimeAlarma.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "words/Claves.h"

void TimeAlarma::AudioAlarma() {
  if (engine().settings().GetInt(claves::SaveFx) != 0) return;
  if (auto* s = object().Get<eng::AudioSource>()) s->Play();
}
