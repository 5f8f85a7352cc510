#include "foundation/DisjointSet.h"

#include <stdexcept>
#include <string>

namespace foundation {

DisjointSet::DisjointSet(int nodeCount) { Reset(nodeCount); }

void DisjointSet::Reset(int nodeCount) {
    if (nodeCount < 0) throw std::invalid_argument("DisjointSet: negative node count " + std::to_string(nodeCount));
    s.assign(static_cast<size_t>(nodeCount), kRoot);
    treeCount = nodeCount;
}

void DisjointSet::CheckNode(int x) const {
    if (x < 0 || static_cast<size_t>(x) >= s.size()) {
        throw std::out_of_range("DisjointSet: node " + std::to_string(x) + " outside 0.." +
                                std::to_string(static_cast<int>(s.size()) - 1));
    }
}

int DisjointSet::find(int x) {
    CheckNode(x);
    // Iterative, so a long chain (unbalanced unions make them) cannot exhaust the stack.
    int root = x;
    while (s[static_cast<size_t>(root)] != kRoot) root = s[static_cast<size_t>(root)];
    while (x != root) {
        const int parent = s[static_cast<size_t>(x)];
        if (parent != root) s[static_cast<size_t>(x)] = root;
        x = parent;
    }
    return root;
}

bool DisjointSet::Union(int root1, int root2) {
    // Linking the roots rather than the arguments keeps the sets whole when an argument
    // is not a root; for roots it is the same.
    const int a = find(root1);
    const int b = find(root2);
    if (a == b) return false;
    s[static_cast<size_t>(b)] = a;
    --treeCount;
    return true;
}

}  // namespace foundation
