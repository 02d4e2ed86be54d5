/*
 * Checks VwVector, a subclass of VwPoint with its own pool: computed properties, edits in place,
 * results taken from the pool, products, angles, line and segment intersections, static scratch
 * vectors and access by name. vec() builds held vectors. pooled() scans the pool's private spare
 * array. expectAt compares within 1e-12 and expectNaN checks both coordinates. TracedVector
 * records every write that reaches the virtual setters, which lets tests check that construction
 * and edits go through set_x and set_y and in which order. internalStatic reads the private
 * statics _vector1 to _vector3 to check the intermediate values some methods leave there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/math/VwVector.h"

using runtime::Ref;
using velder::VwPoint;
using velder::VwVector;
using velder::test::internal;
using velder::test::internalStatic;

namespace {

Ref<VwVector> vec(double x, double y) { return runtime::make<VwVector>(x, y); }

// Whether the vector is among the vector pool's spares.
bool pooled(const Ref<VwVector>& v) {
    const auto& pool = VwVector::get_pool();
    // Only the first _count entries of the private array count as spares; slots past the count are
    // ignored.
    const auto spares = internal<std::vector<Ref<VwVector>>>(pool, "_pool");
    for (int32_t i = 0; i < internal<int32_t>(pool, "_count"); ++i)
        if (spares[i] == v) return true;
    return false;
}

void expectAt(const Ref<VwVector>& v, double x, double y, const std::string& what = "") {
    // ASSERT leaves the helper before a null result is dereferenced, and the label names the case
    // that failed.
    ASSERT_TRUE(v) << what;
    EXPECT_NEAR(v->x(), x, 1e-12) << what;
    EXPECT_NEAR(v->y(), y, 1e-12) << what;
}

void expectNaN(const Ref<VwVector>& v, const std::string& what = "") {
    ASSERT_TRUE(v) << what;
    EXPECT_TRUE(std::isnan(v->x())) << what;
    EXPECT_TRUE(std::isnan(v->y())) << what;
}

// Records the coordinate writes that reach the most-derived setters.
class TracedVector : public VwVector {
public:
    using VwVector::VwVector;
    // Appends "x" before passing the write on, so the trace shows the order of coordinate writes.
    double set_x(double v) override {
        trace += "x";
        return VwVector::set_x(v);
    }
    double set_y(double v) override {
        trace += "y";
        return VwVector::set_y(v);
    }
    std::string trace;
};

}  // namespace

// Construction must write x and then y through the overridden setters, which gives "xy".
TEST(VwVector, ConstructedVectorsAreHeldAndSetThroughTheSetters) {
    auto v = runtime::make<TracedVector>(3, -4);
    EXPECT_EQ(v->trace, "xy");
    EXPECT_EQ(v->x(), 3);
    EXPECT_EQ(v->y(), -4);
    EXPECT_FALSE(internal<bool>(v, "_inPool"));
    EXPECT_FALSE(internal<bool>(v, "_weak"));
}

TEST(VwVector, Properties) {
    struct Case {
        double x, y, length, dx, dy, degrees;
    };
    // (3, 4) has length 5, unit direction (0.6, 0.8) and angle atan2(4, 3) ≈ 53.13°. The last case
    // has length √5e-15 ≈ 7.07e-8, below 1e-7, and is expected to report no direction and an angle
    // of 0.
    const Case cases[] = {
        {3, 4, 5, 0.6, 0.8, 53.13010235415598},
        {0, 1, 1, 0, 1, 90},
        {-1, 0, 1, -1, 0, 180},
        {0, -1, 1, 0, -1, -90},
        {0, 0, 0, 0, 0, 0},
        {5e-8, -5e-8, std::sqrt(5e-15), 0, 0, 0},  // a zero vector: no direction
    };
    for (const auto& c : cases) {
        auto v = vec(c.x, c.y);
        EXPECT_NEAR(v->get_length(), c.length, 1e-15) << c.x << "," << c.y;
        EXPECT_NEAR(v->get_lengthSquared(), c.length * c.length, 1e-15) << c.x << "," << c.y;
        EXPECT_NEAR(v->get_dx(), c.dx, 1e-15) << c.x << "," << c.y;
        EXPECT_NEAR(v->get_dy(), c.dy, 1e-15) << c.x << "," << c.y;
        EXPECT_NEAR(v->get_degrees(), c.degrees, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(v->get_radians(), c.degrees * std::numbers::pi / 180, 1e-15) << c.x << "," << c.y;
    }
    // For (1, 0) the right normal is (−y, x) = (0, 1) and the left normal is (y, −x) = (0, −1).
    auto unit = vec(1, 0);
    EXPECT_EQ(unit->get_rx(), 0);
    EXPECT_EQ(unit->get_ry(), 1);
    EXPECT_EQ(unit->get_lx(), 0);
    EXPECT_EQ(unit->get_ly(), -1);
}

TEST(VwVector, LengthTruncateAndNormalize) {
    using Op = void (*)(VwVector&);
    struct Case {
        const char* name;
        Op op;
        double x, y, rx, ry;
    };
    // set_length rescales: (3, 4) × 10 / 5 = (6, 8), and a negative length flips the vector to
    // (−3, −4). truncate 2 scales 5 down to (1.2, 1.6), but 10 leaves it alone. Vectors whose
    // length is below 1e-7 are left untouched by every one of these. set_degrees keeps the length:
    // (3, 4) at 90° becomes (0, 5).
    const Case cases[] = {
        {"length 10", [](VwVector& v) { v.set_length(10); }, 3, 4, 6, 8},
        {"length -5", [](VwVector& v) { v.set_length(-5); }, 3, 4, -3, -4},
        {"truncate 2", [](VwVector& v) { v.truncate(2); }, 3, 4, 1.2, 1.6},
        {"truncate 10", [](VwVector& v) { v.truncate(10); }, 3, 4, 3, 4},
        {"normalize", [](VwVector& v) { v.normalize(); }, 3, 4, 0.6, 0.8},
        {"length on zero", [](VwVector& v) { v.set_length(10); }, 0, 0, 0, 0},
        {"truncate on zero", [](VwVector& v) { v.truncate(1); }, 0, 0, 0, 0},
        {"normalize on zero", [](VwVector& v) { v.normalize(); }, 0, 0, 0, 0},
        {"length on near zero", [](VwVector& v) { v.set_length(10); }, 5e-8, -5e-8, 5e-8, -5e-8},
        {"truncate on near zero", [](VwVector& v) { v.truncate(1e-9); }, 5e-8, -5e-8, 5e-8, -5e-8},
        {"normalize on near zero", [](VwVector& v) { v.normalize(); }, 5e-8, -5e-8, 5e-8, -5e-8},
        {"degrees 90", [](VwVector& v) { v.set_degrees(90); }, 3, 4, 0, 5},
        {"radians pi", [](VwVector& v) { v.set_radians(std::numbers::pi); }, 0, 2, -2, 0},
        {"degrees on zero", [](VwVector& v) { v.set_degrees(45); }, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto v = vec(c.x, c.y);
        c.op(*v);
        expectAt(v, c.rx, c.ry, c.name);
    }
    auto v = vec(3, 4);
    EXPECT_FALSE(v->isNormalized());
    v->normalize();
    EXPECT_TRUE(v->isNormalized());
    EXPECT_EQ(v->set_length(7), 7);  // setters return the value written
    EXPECT_EQ(v->set_degrees(30), 30);
}

// Every New method and clone must return a different vector taken from the pool, held and not
// weak. Putting it back must make it a spare, and the receiver and argument must keep their
// values.
TEST(VwVector, NewVectorsComeFromThePoolAndLeaveTheReceiver) {
    auto v = vec(3, 4);
    const auto w = vec(1, -2);
    struct Case {
        const char* name;
        Ref<VwVector> result;
        double x, y;
    };
    const Case cases[] = {
        {"clone", v->clone(), 3, 4},           {"scaleNew", v->scaleNew(2), 6, 8},
        {"addNew", v->addNew(w), 4, 2},        {"subtractNew", v->subtractNew(w), 2, 6},
        {"negateNew", v->negateNew(), -3, -4}, {"toVector", runtime::make<VwPoint>(3, 4)->toVector(), 3, 4},
    };
    for (const auto& c : cases) {
        expectAt(c.result, c.x, c.y, c.name);
        EXPECT_FALSE(internal<bool>(c.result, "_inPool")) << c.name;
        EXPECT_FALSE(internal<bool>(c.result, "_weak")) << c.name;
        EXPECT_NE(c.result, v) << c.name;
        c.result->put();
        EXPECT_TRUE(pooled(c.result)) << c.name;
    }
    expectAt(v, 3, 4);
    expectAt(w, 1, -2);

    auto target = vec(0, 0);
    // With a target given, clone writes into the target and returns it instead of taking a vector
    // from the pool.
    EXPECT_EQ(v->clone(target), target);
    expectAt(target, 3, 4);
}

TEST(VwVector, PoolOfItsOwn) {
    // Vectors must go to their own pool: the point pool's count must stay the same while the
    // vector pool gains one spare.
    Ref<VwVector> v = VwVector::get(1, 2);
    const int32_t points = VwPoint::get_pool()->get_length();
    const int32_t before = VwVector::get_pool()->get_length();
    v->put();
    v->put();  // a second put stores nothing
    EXPECT_EQ(VwVector::get_pool()->get_length(), before + 1);
    EXPECT_EQ(VwPoint::get_pool()->get_length(), points);
    EXPECT_TRUE(internal<bool>(v, "_inPool"));

    Ref<VwVector> again = VwVector::get(5, 6);
    EXPECT_EQ(again, v);
    expectAt(again, 5, 6);
    EXPECT_FALSE(internal<bool>(again, "_inPool"));

    again->putWeak();  // never weak: stays with its holder
    EXPECT_FALSE(internal<bool>(again, "_inPool"));

    // A point's pool never hands out vectors and the other way round.
    again->put();
    // A point taken from the point pool must not be a vector, and the next VwVector::get must hand
    // back the vector that was just put.
    Ref<VwPoint> p = VwPoint::get();
    EXPECT_FALSE(runtime::cast<VwVector>(p));
    p->put();
    Ref<VwVector> fresh = VwVector::get();
    EXPECT_EQ(fresh, again);
    fresh->put();
}

// Every edit must return the receiver itself. The bounce rows fit a split into a part along the
// normal, multiplied by −b, and a part along the surface, multiplied by f in bounceWithFriction.
// For example, (4, 2) on the normal (−1, 0) with b 0.5 and f 0.5 gives (−2, 1). Plain bounce keeps
// the surface part.
TEST(VwVector, ChangesOfTheReceiver) {
    using Op = VwVector* (*)(VwVector&);
    const double s30 = std::sin(std::numbers::pi / 6), c30 = std::cos(std::numbers::pi / 6);
    struct Case {
        const char* name;
        Op op;
        double x, y, rx, ry;
    };
    const Case cases[] = {
        {"zero", [](VwVector& v) { return v.zero(); }, 3, 4, 0, 0},
        {"negate", [](VwVector& v) { return v.negate(); }, 3, -4, -3, 4},
        {"rotate 90 degrees", [](VwVector& v) { return v.rotateByDegrees(90); }, 1, 0, 0, 1},
        {"rotate -90 degrees", [](VwVector& v) { return v.rotateByDegrees(-90); }, 1, 0, 0, -1},
        {"rotate pi radians", [](VwVector& v) { return v.rotateByRadians(std::numbers::pi); }, 3, 4, -3, -4},
        {"rotate with trig", [](VwVector& v) { return v.rotateWithTrig(1, 0); }, 3, 4, -4, 3},
        {"bounce", [](VwVector& v) { return v.bounce(vec(0, -1)); }, 3, 4, 3, -4},
        {"bounce b=0", [](VwVector& v) { return v.bounce(vec(0, -1), 0); }, 3, 4, 3, 0},
        {"bounce b=0.5", [](VwVector& v) { return v.bounce(vec(1, 0), 0.5); }, 4, 1, -2, 1},
        {"bounce with friction", [](VwVector& v) { return v.bounceWithFriction(vec(0, -1)); }, 3, 4, 0, -4},
        {"bounce with friction f=1", [](VwVector& v) { return v.bounceWithFriction(vec(0, -1), 1, 1); }, 3, 4, 3, -4},
        {"bounce with friction b=0.5 f=0.5", [](VwVector& v) { return v.bounceWithFriction(vec(-1, 0), 0.5, 0.5); }, 4,
         2, -2, 1},
    };
    for (const auto& c : cases) {
        auto v = vec(c.x, c.y);
        EXPECT_EQ(c.op(*v), v.get()) << c.name;
        expectAt(v, c.rx, c.ry, c.name);
    }
    auto v = vec(2, 0);
    // The arguments are the sine and then the cosine; rotating (2, 0) by 30° gives (2 cos 30°, 2
    // sin 30°).
    v->rotateWithTrig(s30, c30);
    expectAt(v, 2 * c30, 2 * s30);
}

// Each edit must write each coordinate once through the setters; zero writes y before x, and every
// other edit writes x first.
TEST(VwVector, WritesGoThroughTheSettersInOrder) {
    using Op = void (*)(VwVector&);
    struct Case {
        const char* name;
        Op op;
        const char* trace;
    };
    const Case cases[] = {
        {"zero", [](VwVector& v) { v.zero(); }, "yx"},
        {"negate", [](VwVector& v) { v.negate(); }, "xy"},
        {"normalize", [](VwVector& v) { v.normalize(); }, "xy"},
        {"length", [](VwVector& v) { v.set_length(2); }, "xy"},
        {"degrees", [](VwVector& v) { v.set_degrees(2); }, "xy"},
        {"rotate", [](VwVector& v) { v.rotateByDegrees(2); }, "xy"},
        {"bounce", [](VwVector& v) { v.bounce(vec(0, 1)); }, "xy"},
    };
    for (const auto& c : cases) {
        auto v = runtime::make<TracedVector>(3, 4);
        // Construction has already recorded "xy", so the trace is cleared before the edit.
        v->trace.clear();
        c.op(*v);
        EXPECT_EQ(v->trace, c.trace) << c.name;
    }
}

// The normals come from the pool and are put back once checked.
TEST(VwVector, NormalsAndProjections) {
    auto v = vec(1, 0);
    Ref<VwVector> right = v->rightNormal();
    Ref<VwVector> left = v->leftNormal();
    expectAt(right, 0, 1);
    expectAt(left, 0, -1);
    EXPECT_FALSE(internal<bool>(right, "_inPool"));
    right->put();
    left->put();

    auto a = vec(3, 4);
    auto target = vec(9, 9);
    // The projection is (a·b / |b|²) b: 6 / 4 × (2, 0) = (3, 0), and onto (1, 1) it is 7 / 2 × (1,
    // 1). projectToNormalized treats its argument as a unit vector: (0, 1) gives (0, 4).
    EXPECT_EQ(a->projectTo(vec(2, 0), target), target);
    expectAt(target, 3, 0);
    expectAt(a->projectTo(vec(1, 1), target), 3.5, 3.5);
    expectAt(a->projectToNormalized(vec(0, 1), target), 0, 4);
    expectAt(a->rightNormal(target), -4, 3);
    expectAt(a->leftNormal(a), 4, -3);  // into the receiver itself, from the old coordinates

    // Projecting onto a zero vector divides by zero: no finite result.
    Ref<VwVector> none = vec(3, 4)->projectTo(vec(0, 0));
    EXPECT_FALSE(none->isValid());
    none->put();
}

// For (3, 4) and (−2, 1): the dot product is −6 + 4 = −2. The cross length is 3·1 − 4·(−2) = 11.
// The perp product −11 equals the left normal (4, −3) dotted with b. The squared distance is 5² +
// 3² = 34.
TEST(VwVector, ProductsAndMeasures) {
    auto a = vec(3, 4);
    auto b = vec(-2, 1);
    EXPECT_EQ(a->dotProduct(b), -2);
    EXPECT_EQ(a->crossProductLength(b), 11);
    EXPECT_EQ(a->perpProduct(b), -11);
    EXPECT_EQ(a->perpProduct(b), a->leftNormal(vec(0, 0))->dotProduct(b));
    EXPECT_EQ(a->distSquared(b), 34);
    EXPECT_DOUBLE_EQ(a->dist(b), std::sqrt(34.0));
    EXPECT_DOUBLE_EQ(a->dotProdWithNormalizing(vec(10, 0)), 3);
    auto unchanged = vec(0, 5);
    EXPECT_DOUBLE_EQ(a->dotProdWithNormalizing(unchanged), 4);
    expectAt(unchanged, 0, 5);
    expectAt(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector1"), 0,
             1);  // the scratch vector holds the normalised copy
    // A zero argument must give 0, not NaN.
    EXPECT_EQ(a->dotProdWithNormalizing(vec(0, 0)), 0);
}

// The angle has no sign: (0, −1) and (0, 1) both lie 90° from (1, 0). The (1, 6) and (0.3, 1.8)
// pair is also parallel.
TEST(VwVector, AngleBetween) {
    struct Case {
        double ax, ay, bx, by, degrees;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 90},    {1, 0, 0, -1, 90},   {1, 0, -1, 0, 180},
        {1, 1, 1, 0, 45},    {1, 1, -3, -3, 180}, {1, 5, 2, 10, 0},  // parallel: the cosine rounds to just above 1
        {1, 6, 0.3, 1.8, 0},
    };
    for (const auto& c : cases) {
        const double d = vec(c.ax, c.ay)->degreesBetween(vec(c.bx, c.by));
        EXPECT_NEAR(d, c.degrees, 1e-6) << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
        EXPECT_NEAR(vec(c.ax, c.ay)->radiansBetween(vec(c.bx, c.by)), c.degrees * std::numbers::pi / 180, 1e-8);
    }
    EXPECT_TRUE(std::isnan(vec(0, 0)->radiansBetween(vec(1, 0))));  // no angle with a zero vector
    EXPECT_TRUE(std::isnan(vec(1, 0)->degreesBetween(vec(0, 0))));
}

// The sign tells which side of the line from a to b the point lies on: +1 above the x axis, −1
// below it, 0 on it.
TEST(VwVector, SignIsTheSideOfALine) {
    struct Case {
        double x, y, ax, ay, bx, by;
        int32_t sign;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 1, 0, 1},          {0, -1, 0, 0, 1, 0, -1}, {2, 0, 0, 0, 1, 0, 0},  // on the line
        {0, 0, 1e200, 0, 0, 1e200, 1},  // the product overflows to infinity: still a side
        {0, 0, 0, 1e200, 1e200, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vec(c.x, c.y)->sign(vec(c.ax, c.ay), vec(c.bx, c.by)), c.sign) << c.x << "," << c.y;
}

TEST(VwVector, Tests) {
    const double inf = INFINITY;
    // (9e-8, −9e-8) counts as zero even though its length is about 1.27e-7.
    EXPECT_TRUE(vec(9e-8, -9e-8)->isZero());
    EXPECT_FALSE(vec(1e-7, 0)->isZero());  // the bound is strict
    EXPECT_TRUE(vec(0.6, 0.8)->isNormalized());
    EXPECT_FALSE(vec(0.6, 0.81)->isNormalized());
    EXPECT_TRUE(vec(1, 2)->isPerpendicular(vec(-2, 1)));
    EXPECT_FALSE(vec(1, 2)->isPerpendicular(vec(-2, 1.001)));
    // Vectors pointing in opposite directions still count as parallel.
    EXPECT_TRUE(vec(1, 2)->isParallel(vec(-2, -4)));
    EXPECT_FALSE(vec(1, 2)->isParallel(vec(2, 4.001)));
    EXPECT_TRUE(vec(1, 2)->isValid());
    EXPECT_FALSE(vec(NAN, 2)->isValid());
    EXPECT_FALSE(vec(1, NAN)->isValid());
    EXPECT_FALSE(vec(inf, 2)->isValid());
    EXPECT_FALSE(vec(1, -inf)->isValid());
}

TEST(VwVector, RatioAndLineIntersection) {
    struct Case {
        const char* name;
        double ux, uy, ax, ay, vx, vy, bx, by;
        double t, x, y;  // t NaN: no intersection
    };
    // u is the direction of the line through a and v the direction of the line through b; t is how
    // far along u the lines meet. In the slanted case, t(1, 1) = (4, 0) + s(1, −1) gives t = 2. A
    // negative t is still a hit. Parallel lines, a shared line or a zero direction give NaN.
    const Case cases[] = {
        {"crossing", 1, 0, 0, 0, 0, 1, 5, -3, 5, 5, 0},
        {"behind the start", 1, 0, 0, 0, 0, 1, -2, 7, -2, -2, 0},
        {"slanted", 1, 1, 0, 0, 1, -1, 4, 0, 2, 2, 2},
        {"parallel", 1, 2, 0, 0, -2, -4, 5, 0, NAN, NAN, NAN},
        {"same line", 1, 0, 0, 0, 3, 0, 5, 0, NAN, NAN, NAN},
        {"zero direction", 0, 0, 0, 0, 0, 1, 5, 0, NAN, NAN, NAN},
        {"zero other direction", 1, 0, 0, 0, 0, 0, 5, 0, NAN, NAN, NAN},
        {"nearly zero direction", 5e-8, 5e-8, 0, 0, 0, 1, 5, 0, NAN, NAN, NAN},
    };
    for (const auto& c : cases) {
        auto u = vec(c.ux, c.uy);
        auto a = vec(c.ax, c.ay);
        auto b = vec(c.bx, c.by);
        auto v = vec(c.vx, c.vy);
        const double t = u->ratio(a, b, v);
        Ref<VwVector> hit = u->findIntersection(a, b, v);
        if (std::isnan(c.t)) {
            EXPECT_TRUE(std::isnan(t)) << c.name;
            expectNaN(hit, c.name);
        } else {
            EXPECT_NEAR(t, c.t, 1e-12) << c.name;
            expectAt(hit, c.x, c.y, c.name);
        }
        // The result comes from the pool even when it is NaN, so it is always put back.
        EXPECT_FALSE(internal<bool>(hit, "_inPool")) << c.name;
        hit->put();
        expectAt(a, c.ax, c.ay, c.name);  // the arguments are only read
        expectAt(b, c.bx, c.by, c.name);
    }
    auto target = vec(0, 0);
    // With a target given, the meeting point is written into the target, which is returned.
    EXPECT_EQ(vec(1, 0)->findIntersection(vec(0, 0), vec(5, -3), vec(0, 1), target), target);
    expectAt(target, 5, 0);
}

TEST(VwVector, SegmentIntersection) {
    struct Case {
        const char* name;
        double ux, uy, ax, ay, vx, vy, bx, by;
        bool hit;
        double x, y;
    };
    // The segments run from a to a + u and from b to b + v. The rows show that a meeting at either
    // far end is a hit, while one at either start point is a miss. A miss gives a NaN vector.
    const Case cases[] = {
        {"crossing", 10, 0, 0, 0, 0, 10, 5, -3, true, 5, 0},
        {"end of the first", 5, 0, 0, 0, 0, 10, 5, -3, true, 5, 0},
        {"end of the second", 10, 0, 0, 0, 0, 3, 5, -3, true, 5, 0},
        {"start of the first", 5, 0, 5, 0, 0, 10, 5, -3, false, 0, 0},
        {"start of the second", 10, 0, 0, 0, 0, 3, 5, 0, false, 0, 0},
        {"first too short", 4, 0, 0, 0, 0, 10, 5, -3, false, 0, 0},
        {"second too short", 10, 0, 0, 0, 0, 2, 5, -3, false, 0, 0},
        {"before the first", 10, 0, 0, 0, 0, 10, -1, -3, false, 0, 0},
        {"parallel", 10, 0, 0, 0, 10, 0, 0, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        Ref<VwVector> r = vec(c.ux, c.uy)->findIntersectionInBounds(vec(c.ax, c.ay), vec(c.bx, c.by), vec(c.vx, c.vy));
        if (c.hit)
            expectAt(r, c.x, c.y, c.name);
        else
            expectNaN(r, c.name);
        r->put();
    }
}

TEST(VwVector, ScratchVectorsAreNeverPooled) {
    // Each scratch vector exists and is never one of the pool's spares.
    for (const char* name : {"_vector1", "_vector2", "_vector3"}) {
        const auto s = internalStatic<Ref<VwVector>>(VwVector::staticClass(), name);
        ASSERT_TRUE(s);
        EXPECT_FALSE(pooled(s));
    }
    // The scratch vectors must be distinct objects, or one step of a method would overwrite
    // another's intermediate value.
    EXPECT_NE(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector1"),
              internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector2"));
    EXPECT_NE(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector2"),
              internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector3"));
    vec(3, 4)->bounceWithFriction(vec(0, -1));
    expectAt(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector3"), 1,
             0);  // the surface direction
    expectAt(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector1"), 3,
             0);  // the part along the surface
    expectAt(internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector2"), 0,
             4);  // the part along the normal
}

// The class must be found by its dotted name, report VwPoint as its base and build from an
// argument list.
TEST(VwVector, ByName) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.math.VwVector");
    ASSERT_EQ(cls, &VwVector::staticClass());
    EXPECT_EQ(cls->base(), &VwPoint::staticClass());
    Ref<VwVector> v = runtime::cast<VwVector>(cls->create({3, 4}));
    ASSERT_TRUE(v);
    expectAt(v, 3, 4);

    EXPECT_EQ(runtime::getPropertyByName(v.get(), "length").toFloat(), 5);
    EXPECT_EQ(runtime::getPropertyByName(v.get(), "lengthSquared").toFloat(), 25);
    EXPECT_DOUBLE_EQ(runtime::getPropertyByName(v.get(), "dx").toFloat(), 0.6);
    EXPECT_EQ(runtime::getPropertyByName(v.get(), "lx").toFloat(), 4);
    runtime::setPropertyByName(v.get(), "length", 10);
    expectAt(v, 6, 8);
    runtime::setPropertyByName(v.get(), "degrees", 90);
    expectAt(v, 0, 10);
    // The list holds VwVector's computed properties first, then the stored fields x, y, _weak and
    // _inPool.
    EXPECT_EQ(runtime::fieldNames(v.get()),
              (std::vector<std::string>{"dx", "dy", "length", "lengthSquared", "degrees", "radians", "rx", "ry", "lx",
                                        "ly", "x", "y", "_weak", "_inPool"}));

    auto w = vec(3, 4);
    runtime::getFieldByName(w.get(), "bounce").call({runtime::Dynamic(vec(0, -1))});  // b defaults to 1
    expectAt(w, 3, -4);
    runtime::getFieldByName(w.get(), "bounceWithFriction").call({runtime::Dynamic(vec(0, 1))});  // f defaults to 0
    expectAt(w, 0, 4);
    EXPECT_EQ(runtime::getFieldByName(w.get(), "dotProduct").call({runtime::Dynamic(vec(1, 1))}).toFloat(), 4);

    EXPECT_EQ(cls->readStatic("EPSILON").toFloat(), 1e-7);
    // 1e-7 squared in double arithmetic is 9.999999999999998e-15, not exactly 1e-14.
    EXPECT_EQ(cls->readStatic("EPSILON_SQUARED").toFloat(), 9.999999999999998e-15);
    EXPECT_EQ(cls->readStatic("_vector1").as<VwVector>(),
              internalStatic<runtime::Ref<VwVector>>(VwVector::staticClass(), "_vector1"));
    // Called with one argument, get must fill y with 0, which gives (1, 0).
    Ref<VwVector> got = cls->readStatic("get").call({1}).as<VwVector>();
    ASSERT_TRUE(got);
    expectAt(got, 1, 0);
    got->put();
    EXPECT_EQ(cls->readStatic("_pool").as<runtime::Object>(), VwVector::get_pool());
    EXPECT_EQ(VwVector::get_pool()->classInfo().name(), "velder.util.VwPool_velder_math_VwVector");
}
