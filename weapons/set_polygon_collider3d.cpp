#include "weapons/set_polygon_collider3d.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh_filter.h"

namespace game {

namespace {
// Two points are the same when closer than 0.00001.
bool SamePoint(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }

uint64_t EdgeKey(int from, int to) { return (uint64_t(uint32_t(from)) << 32) | uint32_t(to); }

struct Edge {
  int from, to;
  // +1 when its triangle (the solid) lies left of the edge, -1 when right.
  float solidSide;
};

// Directed triangle edges that have no partner running the other way, in the order they were built.
std::vector<Edge> BoundaryEdges(const Mesh& mesh) {
  const int vertexCount = int(mesh.vertices.size());
  const size_t triangleCount = mesh.triangles.size() / 3;
  std::vector<Edge> edges;
  edges.reserve(triangleCount * 3);
  // Unmatched edges by (from, to); several equal edges chain through `earlier`, latest first.
  std::unordered_map<uint64_t, int> open;
  open.reserve(triangleCount * 3);
  std::vector<int> earlier;
  earlier.reserve(triangleCount * 3);
  std::vector<bool> paired;
  paired.reserve(triangleCount * 3);
  for (size_t t = 0; t < triangleCount; ++t) {
    const int* c = &mesh.triangles[3 * t];
    if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount) continue;
    const Vec2 a(mesh.vertices[size_t(c[0])]), b(mesh.vertices[size_t(c[1])]), d(mesh.vertices[size_t(c[2])]);
    const float side = Vec2::Cross(b - a, d - a) >= 0 ? 1.f : -1.f;
    for (int k = 0; k < 3; ++k) {
      const int from = c[k], to = c[(k + 1) % 3];
      if (from == to) continue;
      auto reverse = open.find(EdgeKey(to, from));
      if (reverse != open.end()) {
        const int match = reverse->second;
        paired[size_t(match)] = true;
        if (earlier[size_t(match)] >= 0) reverse->second = earlier[size_t(match)];
        else open.erase(reverse);
        continue;
      }
      const int index = int(edges.size());
      edges.push_back({from, to, side});
      paired.push_back(false);
      auto [same, added] = open.try_emplace(EdgeKey(from, to), index);
      earlier.push_back(added ? -1 : same->second);
      same->second = index;
    }
  }
  std::vector<Edge> boundary;
  for (size_t i = 0; i < edges.size(); ++i)
    if (!paired[i]) boundary.push_back(edges[i]);
  return boundary;
}

// Signed turn from direction a to direction b, in (-pi, pi]: positive turns left.
float Turn(Vec2 a, Vec2 b) { return std::atan2(Vec2::Cross(a, b), Vec2::Dot(a, b)); }
}  // namespace

std::vector<std::vector<Vec2>> SetPolygonCollider3D::BoundaryLoops(const Mesh& mesh) {
  const std::vector<Edge> edges = BoundaryEdges(mesh);
  const size_t vertexCount = mesh.vertices.size();
  // The edges leaving each vertex: leaving[start[v] .. start[v + 1]).
  std::vector<int> start(vertexCount + 1, 0), leaving(edges.size());
  for (const Edge& e : edges) ++start[size_t(e.from) + 1];
  for (size_t v = 0; v < vertexCount; ++v) start[v + 1] += start[v];
  {
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < edges.size(); ++i) leaving[size_t(fill[size_t(edges[i].from)]++)] = int(i);
  }
  auto at = [&](int v) { return Vec2(mesh.vertices[size_t(v)]); };
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<Vec2>> loops;
  for (size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    std::vector<Vec2> loop;
    int current = int(first);
    while (current >= 0) {
      used[size_t(current)] = true;
      const Edge e = edges[size_t(current)];
      Vec2 p = at(e.from);
      if (loop.empty() || !SamePoint(loop.back(), p)) loop.push_back(p);
      if (e.to == edges[first].from) break;
      // Where loops touch, the sharpest turn toward the solid keeps to this loop's own cells.
      const Vec2 in = at(e.to) - p;
      int next = -1;
      float best = 0;
      for (int k = start[size_t(e.to)]; k < start[size_t(e.to) + 1]; ++k) {
        const int candidate = leaving[size_t(k)];
        if (used[size_t(candidate)]) continue;
        const float turn = e.solidSide * Turn(in, at(edges[size_t(candidate)].to) - at(e.to));
        if (next < 0 || turn > best) {
          next = candidate;
          best = turn;
        }
      }
      current = next;  // -1: an open chain (not a mesh of whole cells); it ends here
    }
    while (loop.size() > 1 && SamePoint(loop.back(), loop.front())) loop.pop_back();
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

void SetPolygonCollider3D::UpdatePolygonColliders(PolygonCollider2D* collider, MeshFilter* meshReference) {
  if (collider && meshReference) UpdatePolygonCollider2D(meshReference);
}

void SetPolygonCollider3D::UpdatePolygonCollider2D(MeshFilter* meshFilter) {
  if (!meshFilter) return;
  if (!meshFilter->mesh) {
    Log::Warning(meshFilter->name(), " has no Mesh set on its MeshFilter component!");
    return;
  }
  auto* collider = meshFilter->gameObject()->GetComponentInChildren<PolygonCollider2D>(true);
  if (!collider) return;
  collider->SetPaths(BoundaryLoops(*meshFilter->mesh));
  Log::Debug(meshFilter->name(), " PolygonCollider2D updated.");
}

}  // namespace game
