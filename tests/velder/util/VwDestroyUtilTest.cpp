/*
 * Tests static release helpers. destroy and put call the object's own method and return null, so a
 * field can be cleared in one assignment, and the array forms release each non-null element in
 * order, then empty the same vector. The file also covers bitmap disposal unless the size matches,
 * and removeChild, which only detaches a direct child. Held writes each call into a shared log so
 * the order of releases can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwDestroyUtil.h"

using runtime::Ref;
using velder::VwDestroyUtil;

namespace {

// Records the order of releases in a shared log.
class Held : public runtime::Object, public velder::IVwPooled {
public:
    // The log is only pointed to, so it must outlive every Held that writes to it.
    Held(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void destroy() override { log->push_back("destroy " + name); }
    void put() override { log->push_back("put " + name); }
    std::string name;
    std::vector<std::string>* log;
};

}  // namespace

// For null inputs nothing is called, and null is returned.
TEST(VwDestroyUtil, NullIsSkippedAndNullReturned) {
    Ref<Held> none;
    EXPECT_EQ(VwDestroyUtil::destroy(none), nullptr);
    EXPECT_EQ(VwDestroyUtil::put(none), nullptr);
    EXPECT_EQ(VwDestroyUtil::destroyArray<Held>(nullptr), nullptr);
    EXPECT_EQ(VwDestroyUtil::putArray<Held>(nullptr), nullptr);
}

TEST(VwDestroyUtil, ClearsAFieldInOneAssignment) {
    std::vector<std::string> log;
    Ref<Held> field = runtime::make<Held>("a", &log);
    field = VwDestroyUtil::destroy(field);
    EXPECT_EQ(field, nullptr);
    field = runtime::make<Held>("b", &log);
    field = VwDestroyUtil::put(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "put b"}));
}

// The null element in the middle is skipped. The vector is emptied in place, at the same address
// rather than replaced, and null is returned.
TEST(VwDestroyUtil, ArraysAreReleasedInOrderSkippingNullThenEmptied) {
    struct Case {
        const char* verb;
        // A plain function pointer type that both template instantiations fit.
        std::vector<Ref<Held>>* (*release)(std::vector<Ref<Held>>*);
    };
    for (const Case c :
         {Case{"destroy", &VwDestroyUtil::destroyArray<Held>}, Case{"put", &VwDestroyUtil::putArray<Held>}}) {
        std::vector<std::string> log;
        std::vector<Ref<Held>> items{runtime::make<Held>("a", &log), nullptr, runtime::make<Held>("b", &log)};
        const auto* data = &items;
        EXPECT_EQ(c.release(&items), nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.verb) + " a", std::string(c.verb) + " b"}));
        EXPECT_TRUE(items.empty());
        EXPECT_EQ(&items, data);
    }
}

// The walk must see elements appended while it runs: "late" is destroyed after "s", and then the
// vector is emptied.
TEST(VwDestroyUtil, ElementsAddedDuringTheWalkAreReleasedToo) {
    std::vector<std::string> log;
    std::vector<Ref<Held>> items;

    // An element whose destroy appends another one to the array being walked.
    class Spawner : public Held {
    public:
        Spawner(std::vector<std::string>* log, std::vector<Ref<Held>>* items) : Held("s", log), items(items) {}
        void destroy() override {
            Held::destroy();
            items->push_back(runtime::make<Held>("late", log));
        }
        std::vector<Ref<Held>>* items;
    };
    items.push_back(runtime::make<Spawner>(&log, &items));
    VwDestroyUtil::destroyArray(&items);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy s", "destroy late"}));
    EXPECT_TRUE(items.empty());
}

// destroy by name on a non-null object returns null, put accepts a null dynamic, and putArray
// empties a runtime::Array's items. Only the non-null a and b reach the log.
TEST(VwDestroyUtil, StaticFunctionsWorkByName) {
    const auto& cls = VwDestroyUtil::staticClass();
    EXPECT_EQ(runtime::ClassInfo::find("velder.util.VwDestroyUtil"), &cls);
    std::vector<std::string> log;
    auto a = runtime::make<Held>("a", &log);
    auto b = runtime::make<Held>("b", &log);

    EXPECT_TRUE(cls.readStatic("destroy").call({a}).isNull());
    EXPECT_TRUE(cls.readStatic("put").call({runtime::Dynamic()}).isNull());
    auto array = runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{a, runtime::Dynamic(), b});
    EXPECT_TRUE(cls.readStatic("putArray").call({array}).isNull());
    EXPECT_TRUE(array->items.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "put a", "put b"}));
}

// disposeIfNotEqual returns the same bitmap only when both sizes are equal. A NaN width never
// compares equal, so that bitmap is disposed and its width drops to 0.
TEST(VwDestroyUtil, BitmapsAreDisposedUnlessTheSizeMatches) {
    EXPECT_EQ(VwDestroyUtil::dispose(nullptr), nullptr);
    EXPECT_EQ(VwDestroyUtil::disposeIfNotEqual(nullptr, 1, 1), nullptr);
    auto disposed = runtime::make<platform::BitmapData>(16, 16);
    EXPECT_EQ(VwDestroyUtil::dispose(disposed), nullptr);
    EXPECT_EQ(disposed->get_width(), 0);

    struct Case {
        double width, height;
        bool kept;
    };
    for (const Case c : {Case{16, 16, true}, Case{16, 17, false}, Case{17, 16, false}, Case{NAN, 16, false}}) {
        auto bitmap = runtime::make<platform::BitmapData>(16, 16);
        auto result = VwDestroyUtil::disposeIfNotEqual(bitmap, c.width, c.height);
        EXPECT_EQ(result == bitmap, c.kept) << c.width << "x" << c.height;
        EXPECT_EQ(bitmap->get_width(), c.kept ? 16 : 0);
    }
}

// A null child, a null parent, an unrelated sprite, a grandchild or the parent itself all return
// null and leave the tree unchanged. Only a direct child is detached, and its parent link is
// cleared.
TEST(VwDestroyUtil, RemoveChildTakesOnlyADirectChild) {
    auto parent = runtime::make<platform::Sprite>();
    auto child = runtime::make<platform::Sprite>();
    auto grandchild = runtime::make<platform::Sprite>();
    auto stranger = runtime::make<platform::Sprite>();
    parent->addChild(child);
    child->addChild(grandchild);

    EXPECT_EQ(VwDestroyUtil::removeChild(parent, Ref<platform::Sprite>()), nullptr);
    EXPECT_EQ(VwDestroyUtil::removeChild<platform::Sprite>(nullptr, child), nullptr);
    EXPECT_EQ(VwDestroyUtil::removeChild(parent, stranger), nullptr);
    EXPECT_EQ(VwDestroyUtil::removeChild(parent, grandchild), nullptr);  // not its own child: left alone
    EXPECT_EQ(grandchild->get_parent(), child.get());
    EXPECT_EQ(VwDestroyUtil::removeChild(parent, Ref<platform::Sprite>(parent)), nullptr);
    EXPECT_EQ(parent->get_numChildren(), 1);

    const auto& cls = VwDestroyUtil::staticClass();
    EXPECT_TRUE(cls.readStatic("removeChild").call({parent, child}).isNull());
    EXPECT_EQ(parent->get_numChildren(), 0);
    EXPECT_EQ(child->get_parent(), nullptr);
}
