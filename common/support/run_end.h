// "The run ends": the one way from deep inside a phase back to the run driver.
#pragma once

namespace vorkel::support {

/// Thrown only to end the run; the run driver catches it and goes to the end-of-run step.
/// Never used for file errors.
struct RunEnded {};

[[noreturn]] void EndRun();

}  // namespace vorkel::support
