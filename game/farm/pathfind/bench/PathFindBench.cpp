// One walk per layout, planned by our finder, by a plain breadth-first
// search and by Boost Graph's A*, all with unit steps between 4-neighbours.

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/farm/pathfind/AStarFinder.h"
#include "game/farm/pathfind/PathSmoother.h"
#include "game/farm/pathfind/bench/BenchLayouts.h"
#include "game/farm/pathfind/tests/BreadthFirst.h"

namespace {

constexpr int kSize = ObstacleGrid::kSize;

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = Graph::vertex_descriptor;

// Numbers the cells row by row without the border, unlike ObstacleGrid::StoredIndex: (3, 2) gives
// 203, which % and / by kSize turn back into x = 3 and y = 2.
Vertex VertexOf(PathPoint p) { return static_cast<Vertex>(p.y * kSize + p.x); }

// Every free cell is a vertex joined to its free right and lower neighbours.
Graph BuildGraph(const ObstacleGrid& grid) {
  // Blocked cells get a vertex too, one without edges, so a cell's number follows from its
  // position alone.
  Graph graph(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (grid.IsBlocked(x, y)) continue;
      // Edges are undirected, so looking right and down joins each free pair exactly once.
      if (x + 1 < kSize && !grid.IsBlocked(x + 1, y)) boost::add_edge(VertexOf({x, y}), VertexOf({x + 1, y}), 1, graph);
      if (y + 1 < kSize && !grid.IsBlocked(x, y + 1)) boost::add_edge(VertexOf({x, y}), VertexOf({x, y + 1}), 1, graph);
    }
  }
  return graph;
}

// Neighbouring cells differ by one in this estimate, just as a step costs one, so it never exceeds
// the steps left. The goal's distance is therefore final when it comes off the queue, and
// StopAtGoal may end the search there without losing the shortest route.
class ManhattanToGoal : public boost::astar_heuristic<Graph, int> {
 public:
  explicit ManhattanToGoal(PathPoint target) : goal(target) {}
  int operator()(Vertex v) const {
    const int x = static_cast<int>(v) % kSize;
    const int y = static_cast<int>(v) / kSize;
    return std::abs(x - goal.x) + std::abs(y - goal.y);
  }

 private:
  PathPoint goal;
};

// Carries nothing, because the route can be read from the predecessor map once it is caught.
struct GoalReached {};

// Boost's way to end A* early: throw once the goal comes off the queue.
class StopAtGoal : public boost::default_astar_visitor {
 public:
  explicit StopAtGoal(Vertex target) : goal(target) {}
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == goal) throw GoalReached{};
  }

 private:
  Vertex goal;
};

// The search with its maps allocated once, as our finder's node table is.
class BoostAStar {
 public:
  explicit BoostAStar(const ObstacleGrid& grid)
      : graph(BuildGraph(grid)),
        predecessor(kSize * kSize),
        distance(kSize * kSize),
        cost(kSize * kSize),
        color(kSize * kSize) {}

  // Returns true only by way of the exception. When the queue runs dry first, astar_search returns
  // normally, and path is left as it was.
  bool FindPath(Path& path, PathPoint from, PathPoint to) {
    const Vertex start = VertexOf(from);
    const Vertex goal = VertexOf(to);
    try {
      // This form of the call sets up the maps for every vertex itself, so nothing is left over
      // from the previous search, but each call pays for touching all 10,000 entries.
      boost::astar_search(graph, start, ManhattanToGoal(to),
                          boost::predecessor_map(predecessor.data())
                              .distance_map(distance.data())
                              .rank_map(cost.data())
                              .color_map(color.data())
                              .visitor(StopAtGoal(goal)));
    } catch (const GoalReached&) {
      path.clear();
      // Predecessors lead from the goal back to the start, so each cell goes in at the front; the
      // loop stops before the start, which is added after it.
      for (Vertex v = goal; v != start; v = predecessor[v])
        path.push_front({static_cast<int>(v % kSize), static_cast<int>(v / kSize)});
      path.push_front(from);
      return true;
    }
    return false;
  }

 private:
  Graph graph;
  std::vector<Vertex> predecessor;
  std::vector<int> distance;
  std::vector<int> cost;
  std::vector<boost::default_color_type> color;
};

// Every planner must agree on the route's length before its time counts.
bool CheckRouteLength(benchmark::State& state, bool found, const Path& route, const ObstacleGrid& grid, Walk walk) {
  const int steps = BreadthFirstDistance(grid, walk.from, walk.to);
  // A route counts cells, not steps: corner to corner on the open field is 198 steps and 199
  // points. A negative distance means no route, and then the planner must have found none either.
  if (found != (steps >= 0) || (found && static_cast<int>(route.size()) != steps + 1)) {
    state.SkipWithError("the route does not have the breadth-first length");
    return false;
  }
  state.counters["steps"] = steps;
  return true;
}

void OptimizedAStar(benchmark::State& state, Layout layout) {
  ObstacleGrid grid;
  const Walk walk = BuildLayout(layout, grid);
  AStarFinder finder(grid);
  Path route;
  // This first call is outside the timed loop, so the labelling of the regions, kept until the
  // grid changes, is not part of the measured time.
  if (!CheckRouteLength(state, ::FindPath(finder, route, walk.from, walk.to), route, grid, walk)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::FindPath(finder, route, walk.from, walk.to));
    benchmark::DoNotOptimize(route);
  }
}

void BreadthFirst(benchmark::State& state, Layout layout) {
  ObstacleGrid grid;
  const Walk walk = BuildLayout(layout, grid);
  Path route;
  for (auto _ : state) {
    // Asks for the route as well as the distance, so that the work compares with the planners that
    // return one.
    benchmark::DoNotOptimize(BreadthFirstDistance(grid, walk.from, walk.to, &route));
    benchmark::DoNotOptimize(route);
  }
}

void BoostGraphAStar(benchmark::State& state, Layout layout) {
  ObstacleGrid grid;
  const Walk walk = BuildLayout(layout, grid);
  // Turning the grid into a graph happens here, before timing starts; the graph does not follow
  // later changes to the grid.
  BoostAStar boostAStar(grid);
  Path route;
  if (!CheckRouteLength(state, boostAStar.FindPath(route, walk.from, walk.to), route, grid, walk)) return;
  for (auto _ : state) {
    // Where the goal is reached, the time includes throwing and catching GoalReached.
    benchmark::DoNotOptimize(boostAStar.FindPath(route, walk.from, walk.to));
    benchmark::DoNotOptimize(route);
  }
}

// What a walker adds after every successful search.
void SmoothFarmRoute(benchmark::State& state) {
  ObstacleGrid grid;
  const Walk walk = BuildLayout(Layout::kFarm, grid);
  AStarFinder finder(grid);
  // The same cell size and sampling as the shared pathSmoother.
  const PathSmoother smoother(grid, 32, 16);
  Path cells;
  ::FindPath(finder, cells, walk.from, walk.to);
  Path route;
  for (auto _ : state) {
    // Smooth works in place, so every round needs the full route again; the time of this copy is
    // included.
    route = cells;
    // Both offsets lie within half a cell (16 units), so the smoother uses them unclamped.
    smoother.Smooth(route, {5, -3}, {-7, 11});
    benchmark::DoNotOptimize(route);
  }
  state.counters["waypoints"] = static_cast<double>(route.size());
}

// Each planner on each layout, the planners of one layout side by side.
const bool registered = [] {
  const struct {
    const char* name;
    Layout layout;
  } layouts[] = {{"OpenField", Layout::kOpenField},
                 {"Maze", Layout::kMaze},
                 {"Enclosed", Layout::kEnclosed},
                 {"Farm", Layout::kFarm}};
  const struct {
    const char* name;
    void (*run)(benchmark::State&, Layout);
  } planners[] = {
      {"OptimizedAStar", OptimizedAStar}, {"BreadthFirst", BreadthFirst}, {"BoostGraphAStar", BoostGraphAStar}};
  for (const auto& layout : layouts) {
    for (const auto& planner : planners) {
      // Names read planner first, as in "BreadthFirst/Maze"; the layout is passed on to the
      // planner's function after the state.
      benchmark::RegisterBenchmark((std::string(planner.name) + "/" + layout.name).c_str(), planner.run, layout.layout);
    }
  }
  return true;
}();

}  // namespace

// Takes no layout, so it is registered apart from the table.
BENCHMARK(SmoothFarmRoute);
