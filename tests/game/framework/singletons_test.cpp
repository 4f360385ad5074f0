/*
 * Counts constructor calls to check when two singleton bases create their instance, which needs
 * each test to be the first code in the process to touch its type.
 */
#include "game/framework/singletons.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::atomic<int> gCreated{0};

struct Counted : Zell::ZLSingleton<Counted> {
    Counted() { ++gCreated; }
};

std::atomic<int> gPlainCreated{0};

struct Plain : Zell::Singleton<Plain> {
    Plain() { ++gPlainCreated; }
    int value = 0;
};

TEST(ZLSingleton, CreatedOnceOnFirstUseEvenFromManyThreads) {
    EXPECT_EQ(gCreated, 0);
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8);
    // Each thread writes its own slot of a vector that is no longer resized, so the one thing the
    // threads compete for is the first SP() call.
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Counted::SP(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(gCreated, 1);
    for (auto* p : seen) EXPECT_EQ(p, &Counted::SP());
}

// Created on first access only, once, and Dispose releases nothing: the state stays.
TEST(Singleton, CreatedOnFirstAccessAndKeptThroughDispose) {
    EXPECT_EQ(gPlainCreated, 0);
    Plain::Instance().value = 42;
    EXPECT_EQ(gPlainCreated, 1);
    Plain::Instance().Dispose();
    EXPECT_EQ(Plain::Instance().value, 42);
    EXPECT_EQ(gPlainCreated, 1);
}

}  // namespace
