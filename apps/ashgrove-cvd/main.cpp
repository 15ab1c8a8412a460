// Filters a screenshot for protanopia, deuteranopia and tritanopia, and
// measures whether chosen pairs of spots stay apart under each.
//   ashgrove-cvd SHOT.png [--out PREFIX] [--pair X1,Y1,X2,Y2[,NAME]]...
// Writes PREFIX-protanopia.png and the like (PREFIX defaults to the shot's
// name without ".png"), and prints one JSON object: per pair and filter the
// CIE76 difference of the 7x7 means around the two spots.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/cvd/ColourVision.h"

namespace {

struct Pair {
    int x1, y1, x2, y2;
    std::string name;
};

int Usage(const char* why) {
    std::cerr << "ashgrove-cvd: " << why << "\n"
              << "usage: ashgrove-cvd SHOT.png [--out PREFIX] [--pair X1,Y1,X2,Y2[,NAME]]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, prefix;
    std::vector<Pair> pairs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") return Usage("filters a screenshot for colour-vision deficiencies"), 0;
        if (a == "--out" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (a == "--pair" && i + 1 < argc) {
            Pair p{};
            char name[64] = {0};
            int got = std::sscanf(argv[++i], "%d,%d,%d,%d,%63s", &p.x1, &p.y1, &p.x2, &p.y2, name);
            if (got < 4) return Usage("a pair is X1,Y1,X2,Y2[,NAME]");
            p.name = got == 5 ? name : "pair" + std::to_string(pairs.size() + 1);
            pairs.push_back(p);
        } else if (input.empty() && a.rfind("--", 0) != 0) {
            input = a;
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    if (input.empty()) return Usage("no screenshot given");
    if (prefix.empty()) prefix = input.size() > 4 && input.substr(input.size() - 4) == ".png" ? input.substr(0, input.size() - 4) : input;
    ColourVision::Image shot;
    std::string error;
    if (!ColourVision::Load(input, shot, error)) return Usage(error.c_str());
    nlohmann::json out = {{"input", input}, {"filtered", nlohmann::json::object()}, {"pairs", nlohmann::json::array()}};
    for (ColourVision::Deficiency d : ColourVision::kDeficiencies) {
        ColourVision::Image filtered = ColourVision::Filter(shot, d);
        const std::string file = prefix + "-" + ColourVision::Name(d) + ".png";
        if (!ColourVision::Save(file, filtered, error)) return Usage(error.c_str());
        out["filtered"][ColourVision::Name(d)] = file;
    }
    for (const Pair& p : pairs) {
        nlohmann::json row = {{"name", p.name}};
        const Engine::Vector3 a = shot.Mean(p.x1, p.y1, 3), b = shot.Mean(p.x2, p.y2, 3);
        row["none"] = ColourVision::DeltaE(a, b);
        for (ColourVision::Deficiency d : ColourVision::kDeficiencies)
            row[ColourVision::Name(d)] = ColourVision::DeltaE(ColourVision::Simulate(a, d), ColourVision::Simulate(b, d));
        out["pairs"].push_back(row);
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}
