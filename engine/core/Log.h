#pragma once
// The game's log: information and warning lines with their exact texts.
// Sinks receive every line; the standard-error sink is on by default and a
// capture sink lets tests and headless runs read what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id to remove the sink with.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool echo);
};

// Collects lines while alive; used by tests and by ashgrove-sim.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace Engine
