// The installed bundle of platform services.
#include "platform/platform.h"

namespace vorkel::platform {

namespace {
// The program-wide services instance; Install replaces it whole, so nothing outlives a test.
Services installed;
}  // namespace

void Install(const Services& services) { installed = services; }

const Services& Use() { return installed; }

}  // namespace vorkel::platform
