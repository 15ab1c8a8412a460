// The rules model and its solver: inputs played per second, and states
// searched per second on the shipped levels and on a large board.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "game/rules/Solver.h"
#include "game/rules/level/LevelBoard.h"

namespace {

using namespace Ashgrove::Rules;

// 20 x 20: three keys and their doors, two pad pairs, four wax pieces, ice.
const std::vector<std::string> kLargeBoard = {
    "####################",
    "#S...#....a...#....#",
    "#.##.#.####.#.#.~~.#",
    "#.#..p....#.#.A.~~.#",
    "#.#.####.##.#.#....#",
    "#...#..1.#..#.####.#",
    "###.#.##.#.##....#.#",
    "#...#..#...#..b..#.#",
    "#.#####.####.####B##",
    "#.....#..2...#.....#",
    "#.###.####.#.#.###.#",
    "#...#....#.#.q.#...#",
    "###.####.#.###.#.###",
    "#.1.#..p.#...#.#...#",
    "#.#.#.##.###.#.###.#",
    "#.#...#....#.c.#.2.#",
    "#.#####.##.#####.#.#",
    "#....q..#..C.....#E#",
    "#.......#........#.#",
    "####################",
};

// The same elements in open rooms: many more ways to walk.
const std::vector<std::string> kOpenBoard = {
    "####################",
    "#S.......#.........#",
    "#........#...a.....#",
    "#...p....#.........#",
    "#........A.....1...#",
    "#....2...#.........#",
    "######B###########.#",
    "#........#.....q...#",
    "#...b....#.........#",
    "#........#...~~~...#",
    "#....1...C...~~~...#",
    "#........#.........#",
    "#..q.....#....c....#",
    "##########...###...#",
    "#........#...#E#...#",
    "#..p.....#...#.#...#",
    "#....2...#.........#",
    "#........#.........#",
    "#..................#",
    "####################",
};

void BM_RulesPlay(benchmark::State& state) {
    const Board board = BoardFromText(kLargeBoard);
    const std::vector<Direction> walk = *ParseRoute("RRRDDDLLLUUURRRRRDDUULLLRRDD");
    size_t inputs = 0;
    for (auto _ : state) {
        State s = StartState(board);
        for (Direction d : walk) s = Play(board, s, d).state;
        benchmark::DoNotOptimize(s);
        inputs += walk.size();
    }
    state.counters["inputs/s"] = benchmark::Counter(static_cast<double>(inputs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulesPlay);

// Steps through ice and pads, which are followed physics step by physics step.
void BM_RulesPlaySlidesAndPads(benchmark::State& state) {
    const Board board = BoardFromText({"##########", "#Sap#~q..#", "#~###.#..#", "#~.#Ap~rE#", "#.q~r~~..#",
                                       "##########"},
                                      50);
    const std::vector<Direction> walk = *ParseRoute("RRLLDDDRRRRLLLUUU");
    size_t inputs = 0;
    for (auto _ : state) {
        State s = StartState(board);
        for (Direction d : walk) s = Play(board, s, d).state;
        benchmark::DoNotOptimize(s);
        inputs += walk.size();
    }
    state.counters["inputs/s"] = benchmark::Counter(static_cast<double>(inputs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulesPlaySlidesAndPads);

// Breadth first to the flag on the walled board; with 20 parts it is won in
// 41 inputs.
void BM_RulesSearchLargeBoard(benchmark::State& state) {
    const Board board = BoardFromText(kLargeBoard, static_cast<int>(state.range(0)));
    size_t states = 0;
    ShortestWin w;
    for (auto _ : state) {
        w = FindShortestWin(board, StartState(board));
        states += w.states;
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(w.states);
    state.counters["minMoves"] = w.moves;
}
BENCHMARK(BM_RulesSearchLargeBoard)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Open rooms: the search runs until its budget of a million states is spent.
void BM_RulesSearchOpenBoard(benchmark::State& state) {
    const Board board = BoardFromText(kOpenBoard, 14);
    SolveOptions options;
    options.stateBudget = 1'000'000;
    size_t states = 0;
    for (auto _ : state) {
        const ShortestWin w = FindShortestWin(board, StartState(board), options);
        states += w.states;
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulesSearchOpenBoard)->Unit(benchmark::kMillisecond);

// The whole report: every reachable state, dead ends, and a search per
// piece, key and pad pair without it.
void BM_RulesFullReportLargeBoard(benchmark::State& state) {
    const Board board = BoardFromText(kLargeBoard, 20);
    LevelReport r;
    for (auto _ : state) r = SolveLevel(board);
    state.counters["states"] = static_cast<double>(r.states);
    state.counters["minMoves"] = r.minMoves;
}
BENCHMARK(BM_RulesFullReportLargeBoard)->Unit(benchmark::kMillisecond);

void BM_RulesFullReportShippedLevel(benchmark::State& state) {
    Engine::LogCapture quiet;
    Content::RegisterAll();
    const Board board = *BoardForLevel(static_cast<int>(state.range(0)));
    size_t states = 0;
    for (auto _ : state) {
        const LevelReport r = SolveLevel(board);
        benchmark::DoNotOptimize(r.minMoves);
        states += r.states;
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulesFullReportShippedLevel)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
