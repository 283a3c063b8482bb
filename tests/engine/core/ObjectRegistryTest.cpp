#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

using engine::Object;
using engine::ObjectRegistry;

// Enough objects to outgrow the table a few times while earlier ids are held.
TEST(ObjectRegistry, IdsFindTheirObjectsAcrossGrowthAndGoNullOnceEachWhenFreed) {
    const size_t liveBefore = ObjectRegistry::LiveCount();
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 1500; ++i) objects.push_back(std::make_unique<Object>());
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore + objects.size());
    for (const auto& object : objects) {
        ASSERT_EQ(ObjectRegistry::Lookup(object->GetObjectId()), object.get());
    }

    // Every other one goes; some are unregistered first, as a destruction does before the
    // destructor unregisters them again.
    std::vector<engine::ObjectId> gone;
    for (size_t i = 0; i < objects.size(); i += 2) {
        gone.push_back(objects[i]->GetObjectId());
        if (i % 4 == 0) ObjectRegistry::Unregister(objects[i]->GetObjectId());
        objects[i].reset();
    }
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore + objects.size() / 2);
    for (engine::ObjectId id : gone) EXPECT_EQ(ObjectRegistry::Lookup(id), nullptr);

    // The freed slots are reused, each by one object only, and the old ids stay null.
    std::vector<std::unique_ptr<Object>> reusing;
    std::set<uint32_t> slots;
    for (size_t i = 0; i < gone.size(); ++i) {
        reusing.push_back(std::make_unique<Object>());
        EXPECT_TRUE(slots.insert(reusing.back()->GetObjectId().slot).second) << "slot given twice";
    }
    for (const auto& object : reusing) {
        EXPECT_EQ(ObjectRegistry::Lookup(object->GetObjectId()), object.get());
    }
    for (const auto& object : objects) {
        if (object) EXPECT_EQ(ObjectRegistry::Lookup(object->GetObjectId()), object.get());
    }
    for (engine::ObjectId id : gone) EXPECT_EQ(ObjectRegistry::Lookup(id), nullptr);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore + objects.size() / 2 + reusing.size());
}
