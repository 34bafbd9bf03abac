/*
 * Places the torpedo at a random spot ahead, turns it toward the origin and runs it forward until
 * it is near. Impacto then leaves an explosion, tells OndaInicio to change the scene's look and
 * removes the torpedo.
 */
#include "screens/TorpedoInicio.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "screens/OndaInicio.h"
#include "words/Claves.h"

namespace {
constexpr float kVelocidad = 1.0f;  // units per second
constexpr float kZImpacto = 0.5f;   // explodes once its world Z is below this
}  // namespace

void TorpedoInicio::OnReady() {
  eng::Random& random = engine().random();
  const float x = random.Range(-3.0f, 3.0f);
  const float z = random.Range(2.0f, 6.0f);
  eng::Object& self = object();
  self.SetPosition({x, 0.0f, z});
  self.TurnToFace(glm::vec3(0.0f));
  // Keeps only the heading, so the run stays level.
  self.SetLocalEuler({0.0f, self.localEuler().y, 0.0f});
  if (engine().settings().GetInt(claves::SaveFx) == 0) {
    if (auto* motor = self.Get<eng::AudioSource>()) motor->Play();
  }
}

void TorpedoInicio::OnFrame() {
  object().Translate({0.0f, 0.0f, deltaTime() * kVelocidad}, eng::Space::Self);
  // From x 3, z 4 the path is 5 long, so z falls 0.8 a second and reaches 0.5 after about 4.4 s.
  if (object().position().z < kZImpacto) Impacto();
}

void TorpedoInicio::Impacto() {
  if (explosion) world().Copy(*explosion, object().position(), eng::EulerToQuat(explosion->euler));
  if (OndaInicio::instancia) OndaInicio::instancia->CambioEscena();
  object().Destroy();
}
