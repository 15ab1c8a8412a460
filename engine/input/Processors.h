#pragma once
// Value processors that a binding or an action may name, and the small
// "name(key=value,...)" syntax that composites and processors share.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Controls.h"

namespace Engine {

struct NamedParameters {
    std::string name;
    std::map<std::string, std::string> parameters;

    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
};

// "2DVector(mode=1)" -> {"2DVector", {mode: "1"}}.
NamedParameters ParseNamed(std::string_view text);
// "invert,scale(factor=2)" -> both; commas inside parentheses stay with their item.
std::vector<NamedParameters> ParseNamedList(std::string_view text);

class Processor {
public:
    // Unknown names are kept (and do nothing).
    explicit Processor(NamedParameters named) : named_(std::move(named)) {}
    const std::string& name() const { return named_.name; }
    bool known() const;
    ControlValue Apply(ControlValue v) const;

private:
    NamedParameters named_;
};

std::vector<Processor> ParseProcessors(std::string_view text);
ControlValue ApplyAll(const std::vector<Processor>& processors, ControlValue v);

}  // namespace Engine
