/*
 * Checks that a delegate compares by the pair of object and method, so that a handler built a
 * second time equals the first, and that calling it reaches the bound method with virtual dispatch
 * intact.
 */
#include "game/framework/delegate.h"

#include <gtest/gtest.h>

namespace {

using Handler = Zell::ZLDelegate<void(float)>;

struct Base {
    virtual ~Base() = default;
    virtual void Virtual(float v) { last = v; }
    // Each method stores a different result for the same argument, so last tells which one ran.
    void Plain(float v) { last = v + 1; }
    void Other(float v) { last = v + 2; }
    float last = 0;
};

struct Derived : Base {
    void Virtual(float v) override { last = v * 10; }
};

TEST(ZLDelegate, EqualWhenBindingTheSameMethodToTheSameObject) {
    Base a, b;
    EXPECT_EQ(Handler(&a, &Base::Plain), Handler(&a, &Base::Plain));
    EXPECT_EQ(Handler(&a, &Base::Virtual), Handler(&a, &Base::Virtual));
    EXPECT_NE(Handler(&a, &Base::Plain), Handler(&b, &Base::Plain));
    EXPECT_NE(Handler(&a, &Base::Plain), Handler(&a, &Base::Other));
    EXPECT_NE(Handler(&a, &Base::Plain), Handler(&a, &Base::Virtual));
    EXPECT_NE(Handler(&a, &Base::Plain), Handler());
    EXPECT_EQ(Handler(), Handler());
}

TEST(ZLDelegate, CallsTheBoundMethodWithVirtualDispatch) {
    Derived d;
    // Bound through the base class's method, the call still lands in the override: 2 * 10 = 20.
    // The plain method then gives 2 + 1 = 3.
    Handler(&d, &Base::Virtual)(2);
    EXPECT_EQ(d.last, 20);
    Handler(&d, &Base::Plain)(2);
    EXPECT_EQ(d.last, 3);
    EXPECT_FALSE(Handler());
}

}  // namespace
