/*
 * Hands out the version and revision fixed at build time, and joins them into a label that omits
 * the brackets when the revision is empty.
 */
#include "version/Version.h"

#include "Revision.h"  // made by the build: kRevision

namespace version {

const char* Number() {
  return ARTILLERO_VERSION;
}

const char* Revision() {
  return kRevision;
}

std::string Label() {
  const std::string revision = Revision();
  return revision.empty() ? std::string(Number()) : std::string(Number()) + " (" + revision + ")";
}

}  // namespace version
