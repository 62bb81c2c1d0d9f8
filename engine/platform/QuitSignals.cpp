/*
 * Turns process signals into a flag that the event pump polls: the handler writes the signal
 * number into a global, and consume clears it. The saved handlers and the installed mark are
 * globals as well, so one instance must be destroyed before another is constructed.
 */
#include "engine/platform/QuitSignals.h"

#include <csignal>

#include "engine/core/Assert.h"

namespace engine {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
bool installed = false;
struct sigaction previousInt {};
struct sigaction previousTerm {};
struct sigaction previousHup {};

// Only async-signal-safe work here: store the number and return.
extern "C" void onQuitSignal(int signal) { pendingSignal = signal; }

}  // namespace

QuitSignals::QuitSignals() {
    ENGINE_ASSERT(!installed, "a QuitSignals already exists; keep one for the whole application");
    installed = true;
    pendingSignal = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted system calls such as read resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGHUP, &action, &previousHup);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
    installed = false;
}

bool QuitSignals::consume() {
    // Several signals before one call leave a single number, so they yield one true.
    if (pendingSignal == 0) return false;
    pendingSignal = 0;
    return true;
}

int QuitSignals::lastSignal() const { return pendingSignal; }

}  // namespace engine
