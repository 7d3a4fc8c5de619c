// The operator's abort request, raised by SIGINT, SIGTERM, SIGHUP or the Escape key.
#pragma once

namespace vorkel::platform {

/// Installs handlers for SIGINT, SIGTERM and SIGHUP that raise the request.
void InstallAbortSignals();
void RequestAbort();
bool AbortRequested();
void ClearAbortRequest();

}  // namespace vorkel::platform
