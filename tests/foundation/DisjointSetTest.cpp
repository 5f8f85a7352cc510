/*
 * Checks a union-find structure over nodes numbered from 0, where the size is the number of
 * separate sets. Union attaches the root of the second node's set below the root of the first and
 * reports whether two sets were joined. Node numbers outside the current range throw.
 */
#include <gtest/gtest.h>

#include "foundation/DisjointSet.h"

namespace {

using foundation::DisjointSet;

TEST(DisjointSetTest, UnionJoinsSetsOnce) {
    DisjointSet set(5);
    EXPECT_EQ(set.size(), 5);
    EXPECT_TRUE(set.Union(0, 1));
    EXPECT_EQ(set.size(), 4);
    EXPECT_FALSE(set.Union(0, 1));
    EXPECT_EQ(set.size(), 4);
    EXPECT_EQ(set.find(1), 0);  // the first root becomes the parent
    EXPECT_TRUE(set.Union(3, 0));
    // Node 1 reaches 3 through its old root 0, which now lies below 3.
    EXPECT_EQ(set.find(1), 3);
    EXPECT_NE(set.find(2), set.find(4));
    EXPECT_EQ(set.size(), 3);
}

TEST(DisjointSetTest, NodesThatAreNotRootsJoinTheirWholeSets) {
    DisjointSet set(4);
    set.Union(0, 1);
    set.Union(2, 3);
    // Neither node is a root. Their roots are 0 and 2, so 0 becomes the root of all four.
    EXPECT_TRUE(set.Union(1, 3));
    EXPECT_EQ(set.size(), 1);
    for (int node = 0; node < 4; ++node) EXPECT_EQ(set.find(node), 0) << node;
}

TEST(DisjointSetTest, LongChainsAndReset) {
    constexpr int kNodes = 1000000;
    DisjointSet set(kNodes);
    // Each union puts the new root above the whole chain: the deepest path there is.
    for (int node = 1; node < kNodes; ++node) ASSERT_TRUE(set.Union(node, node - 1));
    // A recursive search could exhaust the stack on a path of a million nodes.
    EXPECT_EQ(set.find(0), kNodes - 1);
    EXPECT_EQ(set.size(), 1);
    set.Reset(3);
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(set.find(2), 2);
    EXPECT_THROW(set.find(3), std::out_of_range);
    EXPECT_THROW(set.Union(-1, 0), std::out_of_range);
}

}  // namespace
