// The operator's abort request, raised by signals or by the Escape key.
#include "platform/abort_request.h"

#include <csignal>
#include <initializer_list>

namespace vorkel::platform {

namespace {
// Written by the signal handlers, hence a plain sig_atomic_t rather than a state member.
volatile std::sig_atomic_t abortRequested = 0;

extern "C" void OnAbortSignal(int) { abortRequested = 1; }
}  // namespace

void InstallAbortSignals() {
  struct sigaction action {};
  action.sa_handler = OnAbortSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleep or a wait for a child returns early
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void RequestAbort() { abortRequested = 1; }

bool AbortRequested() { return abortRequested != 0; }

void ClearAbortRequest() { abortRequested = 0; }

}  // namespace vorkel::platform
