// Placeholder until the path check lands: it says so and the menu follows.
#include "utility/path_check.h"

#include "common/support/console.h"
#include "utility/prompts.h"

namespace vorkel::utility {

void CheckConfigurationPaths() {
  MessageLine(kPromptRow, "< The path check is not built yet >", support::kColourError);
}

}  // namespace vorkel::utility
