#pragma once
// Union-find over the nodes 0 to n-1: which nodes are connected, and how many separate
// sets there are. Finding a root shortens the path to it; sets are not balanced.
#include <vector>

namespace foundation {

class DisjointSet {
public:
    explicit DisjointSet(int nodeCount = 0);

    // Back to nodeCount separate nodes.
    void Reset(int nodeCount);
    // The root of x's set. Throws std::out_of_range for a node that does not exist.
    int find(int x);
    // Joins the sets of root1 and root2, root1's root becoming the parent; false when they
    // are one set already. Nodes that are not roots join their sets too.
    bool Union(int root1, int root2);
    // The number of separate sets.
    int size() const { return treeCount; }

private:
    static constexpr int kRoot = -1;

    void CheckNode(int x) const;

    std::vector<int> s;  // parent of each node, kRoot for a root
    int treeCount = 0;
};

}  // namespace foundation
