#pragma once
// QuitSignals: while alive, SIGINT, SIGTERM and SIGHUP (the terminal that started the game
// closed) do not kill the process; they raise a flag that the
// event pump (or a headless loop) turns into a Quit event, so the application's quit path — and
// its save — runs as it does when the window is closed. The previous handlers come back when it is
// destroyed. One at a time per process (signal handlers are process-wide).

namespace engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once per received signal burst: reading clears the flag.
    bool consume();
    // The signal that arrived last (SIGINT, SIGTERM or SIGHUP), 0 when none since the last consume.
    int lastSignal() const;
};

}  // namespace engine
