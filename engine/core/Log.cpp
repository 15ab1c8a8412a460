/*
 * Every line goes through Write, which takes a copy of the sink list and the echo flag from one
 * shared state, prints to standard error if echo is on, then calls the sinks in the order they
 * were added. LogCapture is itself a sink: it registers in its constructor, removes itself in its
 * destructor, and answers questions from the lines it has stored.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Lines may come from worker threads (clips made in the background), so the
// sink list is guarded; sinks are called outside the lock, so one may remove
// itself or log while being called.
struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    std::vector<SinkEntry> sinks;
    bool echo = false;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        echo = s.echo;
    }
    // The text is passed as an argument rather than as the format, so a percent sign in it prints
    // as it is.
    if (echo) std::fprintf(stderr, "%s%s\n", level == LogLevel::Warning ? "warning: " : "", line.text.c_str());
    for (auto& e : sinks) e.sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again, so removing the same id twice does
    // nothing.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be removed before the object goes.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts whole-text matches at either level: "Saved" does not match "Saved game".
size_t LogCapture::Count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace Engine
