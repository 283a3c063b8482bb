/*
 * Checks when an ObservableValue tells its subscribers of a change and what they see at that
 * moment. Subscribers append what they are given to a vector that is compared with the exact
 * expected sequence, so a missing, extra or misplaced notification fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/ObservableValue.h"

using engine::ObservableValue;
using engine::Subscription;

TEST(ObservableValue, NotifiesOnlyWhenTheStoredValueChanges) {
    struct Case {
        int initial;
        std::vector<int> sets;
        std::vector<int> notified;
    };
    // In the first row the opening 0 equals the initial value and the second 1 and 2 are repeats,
    // which leaves 1, 2 and the return to 1. In the second row nothing differs from the initial 5.
    const Case cases[] = {
        {0, {0, 1, 1, 2, 2, 1}, {1, 2, 1}},
        {5, {5, 5, 5}, {}},
        {0, {3, 0, 3}, {3, 0, 3}},
    };
    for (const Case& c : cases) {
        ObservableValue<int> value(c.initial);
        std::vector<int> notified;
        Subscription sub = value.Subscribe([&](int v) { notified.push_back(v); });
        for (int v : c.sets) value.SetValue(v);
        EXPECT_EQ(notified, c.notified);
        EXPECT_EQ(value.Value(), c.sets.back());
    }
}

TEST(ObservableValue, ReadOnlySideReadsButDoesNotReplay) {
    ObservableValue<std::string> owned;
    const ObservableValue<std::string>& readOnly = owned;
    owned.SetValue("set before");

    std::vector<std::string> seen;
    Subscription direct = readOnly.Subscribe([&](const std::string& v) { seen.push_back(v); });
    Subscription viaStream =
        readOnly.AsObservable().Subscribe([&](const std::string& v) { seen.push_back("+" + v); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(readOnly.Value(), "set before");

    owned.SetValue("next");
    EXPECT_EQ(seen, (std::vector<std::string>{"next", "+next"}));
}

TEST(ObservableValue, EachNotificationKeepsItsOwnValueWhenASubscriberSetsAnother) {
    ObservableValue<int> value;
    std::vector<std::string> log;
    Subscription bumper = value.Subscribe([&](int v) {
        log.push_back("bumper got " + std::to_string(v));
        // Sets from inside a notification: the nested round gives 2 to both subscribers before the
        // outer round goes on to the reader. The reader therefore hears 2 first and 1 second, with
        // Value() already 2 both times.
        if (v == 1) value.SetValue(2);
    });
    Subscription reader = value.Subscribe([&](int v) {
        log.push_back("reader got " + std::to_string(v) + " value " +
                      std::to_string(value.Value()));
    });

    value.SetValue(1);

    EXPECT_EQ(log, (std::vector<std::string>{"bumper got 1", "bumper got 2", "reader got 2 value 2",
                                             "reader got 1 value 2"}));
}
