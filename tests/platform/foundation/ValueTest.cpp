#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

using ns::DecimalText;
using ns::Value;

TEST(Value, TextConversionsFollowThePlatform) {
    struct Case {
        const char* text;
        int intValue;
        double doubleValue;
        bool boolValue;
    };
    const Case cases[] = {
        {"12abc", 12, 12.0, true},   {"abc", 0, 0.0, false},      {"  -7", -7, -7.0, true},
        {"3.75", 3, 3.75, true},     {"YES", 0, 0.0, true},       {"true", 0, 0.0, true},
        {"0", 0, 0.0, false},        {"", 0, 0.0, false},         {"99999999999", 2147483647, 99999999999.0, true},
        {"+5e2x", 5, 500.0, true},   {"000", 0, 0.0, false},      {"no", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.intValue(), c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.doubleValue) << c.text;
        EXPECT_EQ(v.boolValue(), c.boolValue) << c.text;
    }
    EXPECT_EQ(Value().intValue(), 0);
    EXPECT_EQ(Value::null().intValue(), 0);
    EXPECT_EQ(Value("9223372036854775808").longLongValue(), INT64_MAX);
}

TEST(Value, NumbersKeepTheirKindAndCompareByValue) {
    EXPECT_EQ(Value(true).kind(), ns::ValueKind::Bool);
    EXPECT_EQ(Value(5).kind(), ns::ValueKind::Integer);
    EXPECT_EQ(Value(5u).kind(), ns::ValueKind::Unsigned);
    EXPECT_EQ(Value(5.5).kind(), ns::ValueKind::Double);
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_EQ(Value(2.0), Value(2));
    EXPECT_NE(Value(-1), Value(UINT64_MAX));
    EXPECT_EQ(Value::decimal("12.50").doubleValue(), 12.5);
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(0.1).stringValue(), "0.1");
    EXPECT_EQ(Value(3.0).stringValue(), "3");
}

TEST(Value, DictionariesKeepInsertionOrderAndCopyOnWrite) {
    Value d = Value::dictionary({{"z", 1}, {"a", "x"}, {"m", Value::array({1, 2})}});
    EXPECT_EQ(d.asDictionary().keys(), (std::vector<std::string>{"z", "a", "m"}));
    Value copy = d;
    copy.mutableDictionary().set("z", 9);
    copy.mutableDictionary().set("new", true);
    EXPECT_EQ(d["z"].intValue(), 1);
    EXPECT_EQ(copy["z"].intValue(), 9);
    EXPECT_EQ(copy.asDictionary().keys().back(), "new");
    EXPECT_TRUE(d["missing"].isNil());
    EXPECT_TRUE(d["m"][5].isNil());
    EXPECT_EQ(d["m"][1].intValue(), 2);
    // Setting nil removes.
    copy.mutableDictionary().set("a", Value());
    EXPECT_FALSE(copy.asDictionary().contains("a"));
}

TEST(Value, LargeDictionariesStayConsistentThroughRemovals) {
    ns::Dictionary d;
    for (int i = 0; i < 200; ++i) d.set("k" + std::to_string(i), i);
    ns::Dictionary copy = d;
    for (int i = 0; i < 200; i += 3) d.remove("k" + std::to_string(i));
    d.set("k1", -1);
    for (int i = 0; i < 200; ++i) {
        const Value& v = d["k" + std::to_string(i)];
        if (i % 3 == 0) EXPECT_TRUE(v.isNil()) << i;
        else EXPECT_EQ(v.intValue(), i == 1 ? -1 : i) << i;
        EXPECT_EQ(copy["k" + std::to_string(i)].intValue(), i);
    }
}

namespace {
struct Marker : ns::Object {
    std::string className() const override { return "Marker"; }
};
}  // namespace

TEST(Value, EveryKindSurvivesCopiesMovesAndAssignmentsAcrossKinds) {
    const std::vector<Value> samples = {
        Value(),
        Value::null(),
        Value(true),
        Value(-3),
        Value(UINT64_MAX),
        Value(2.5),
        Value::decimal("0.10"),
        Value("short"),
        Value(std::string(100, 'x')),
        Value(ns::Data({1, 2, 3})),
        Value(ns::Date::withTimeIntervalSince1970(1000)),
        Value::array({1, "two", Value::array({3})}),
        Value::dictionary({{"k", Value::dictionary({{"deep", "v"}})}}),
        Value(std::make_shared<Marker>()),
    };
    for (const Value& a : samples) {
        Value copy = a;
        EXPECT_EQ(copy.kind(), a.kind()) << a.description();
        EXPECT_TRUE(copy.isEqual(a)) << a.description();
        Value moved = std::move(copy);
        EXPECT_TRUE(moved.isEqual(a)) << a.description();
        // Assignments over every other kind, by copy and by move.
        for (const Value& b : samples) {
            Value target = b;
            target = a;
            EXPECT_TRUE(target.isEqual(a)) << b.description() << " <- " << a.description();
            Value source = a;
            target = b;
            target = std::move(source);
            EXPECT_TRUE(target.isEqual(a)) << b.description() << " <- " << a.description();
        }
    }
}

TEST(Value, AValueTakesAPartOfItselfWithoutReadingFreedMemory) {
    Value v = Value::dictionary({{"data", Value::dictionary({{"list", Value::array({"first", 2})}})}});
    v = v["data"];  // a copy of a member of the dictionary it replaces
    EXPECT_EQ(v["list"][0].asString(), "first");
    v = std::move(*v.mutableDictionary().find("list"));  // a move out of the dictionary it replaces
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v[1].intValue(), 2);
    v = std::move(v.mutableArray()[0]);
    EXPECT_EQ(v.asString(), "first");
}

TEST(Value, TextsOfEveryLengthReadBackWholeAndZeroEnded) {
    // Short texts stand inside the value and long ones in a block of their
    // own: every length around the border, with zero bytes inside, the
    // characters a mistaken length mark would show.
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text.push_back(i == 5 ? '\0' : static_cast<char>('a' + i % 26));
        const Value v(text);
        ASSERT_TRUE(v.isString()) << n;
        EXPECT_EQ(v.asString().size(), n);
        EXPECT_EQ(std::string(v.asString()), text) << n;
        EXPECT_EQ(v.asString().c_str()[n], '\0') << n;
        Value copy = v;  // a copy reads the same bytes, and outlives the original
        Value moved = std::move(copy);
        EXPECT_EQ(moved.asString(), text) << n;
        const Value dec = Value::decimal(text);
        EXPECT_EQ(dec.decimalText(), text) << n;
        EXPECT_TRUE(dec.asString().empty());
    }
    EXPECT_STREQ(Value(3).asString().c_str(), "");
    EXPECT_STREQ(Value().decimalText().c_str(), "");
}

TEST(Value, DecimalsOfNumberCharactersReadBackAtEveryLength) {
    // Decimals up to 28 number characters are packed inside the value:
    // every length around both borders, every packed character, and a
    // character outside the set at each position (which keeps a block).
    const std::string characters = "0123456789.-+eE";
    for (std::size_t n = 1; n <= 32; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text.push_back(characters[(i * 7 + n) % characters.size()]);
        for (std::size_t odd = 0; odd <= n; ++odd) {
            std::string t = text;
            if (odd < n) t[odd] = 'x';
            const Value dec = Value::decimal(t);
            ASSERT_TRUE(dec.isDecimal());
            ASSERT_EQ(dec.decimalText(), t) << n << " " << odd;
            EXPECT_EQ(dec.decimalText().c_str()[n], '\0');
            EXPECT_EQ(dec.stringValue(), t);
            const Value copy = dec;
            EXPECT_EQ(copy.decimalText(), t);
        }
    }
    // A decimal's text outlives the expression that read it only as a copy;
    // the copy carries its own characters.
    DecimalText kept;
    {
        const Value dec = Value::decimal("-123456.78901234567");
        const DecimalText read = dec.decimalText();
        kept = read;
    }
    EXPECT_EQ(kept, "-123456.78901234567");
    EXPECT_EQ(std::string("<") + kept + ">", "<-123456.78901234567>");
}

TEST(Value, PackedDecimalsConvertAsTheirText) {
    struct Case {
        const char* text;
        double asDouble;
        long long asLongLong;
        unsigned long long asUnsigned;
    };
    const Case cases[] = {
        {"-123456.78901234567", -123456.78901234567, -123456, static_cast<unsigned long long>(-123456LL)},
        {"98765432109876543210", 98765432109876543210.0, INT64_MAX, UINT64_MAX},
        {"1.00000000000000e+10", 1e10, 10000000000LL, 1},
        {"0.000000000000000001", 1e-18, 0, 0},
    };
    for (const auto& c : cases) {
        const Value dec = Value::decimal(c.text);
        EXPECT_DOUBLE_EQ(dec.doubleValue(), c.asDouble) << c.text;
        EXPECT_EQ(dec.longLongValue(), c.asLongLong) << c.text;
        EXPECT_EQ(dec.unsignedLongLongValue(), c.asUnsigned) << c.text;
        EXPECT_EQ(dec.boolValue(), c.asDouble != 0) << c.text;
        EXPECT_TRUE(dec.isEqual(Value::decimal(c.text))) << c.text;
        EXPECT_TRUE(dec.isEqual(Value(c.asDouble))) << c.text;
    }
    EXPECT_TRUE(Value::decimal("1.50000000000000000").isEqual(Value::decimal("1.5")));
    EXPECT_FALSE(Value::decimal("1.50000000000000001").isEqual(Value::decimal("1.6")));
}

TEST(Value, TextsReadAsStandardStrings) {
    const Value v("router");
    const std::string& bound = v.asString();  // binds to a copy that lives as long as the reference
    const std::string joined = "my " + v.asString() + "!";
    std::string appended = "the ";
    appended += v.asString();
    EXPECT_EQ(bound, "router");
    EXPECT_EQ(joined, "my router!");
    EXPECT_EQ(appended, "the router");
    EXPECT_EQ(v.asString() + v.asString(), "routerrouter");
    EXPECT_TRUE(v.asString() == std::string("router"));
    EXPECT_LT(v.asString(), Value("s").asString());
}

TEST(Value, SharedValuesCopiedAndDroppedOnManyThreadsStayWhole) {
    // One finished tree read, copied and dropped on several threads at once:
    // its shares are counted atomically, so it ends exactly once.
    Value tree = Value::dictionary({{"name", std::string(64, 'n')}, {"list", Value::array({1, "two", std::string(30, 't')})}});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&tree] {
            for (int i = 0; i < 2000; ++i) {
                Value copy = tree;
                Value name = copy["name"];
                Value list = copy["list"];
                if (name.asString().size() != 64 || list[2].asString().size() != 30) std::abort();
                Value changed = copy;
                changed.mutableDictionary().set("name", "mine");  // unshares: the tree itself stays
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(tree["name"].asString(), std::string(64, 'n'));
    EXPECT_EQ(tree["list"].count(), 3u);
}

TEST(Value, ALargeSharedDictionaryIsFirstSearchedOnManyThreadsAtOnce) {
    // Its index is made by the first search: threads racing to make it all
    // find every key, and a copy made meanwhile searches on its own.
    for (int round = 0; round < 20; ++round) {
        std::vector<ns::Dictionary::Entry> entries;
        for (int i = 0; i < 100; ++i) entries.emplace_back("key" + std::to_string(i), Value(i));
        const Value shared = Value::dictionaryOfUniqueEntries(entries.data(), entries.size());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&shared, t] {
                Value copy = shared;
                if (t == 0) copy.mutableDictionary().set("key100", 100);
                for (int i = 99; i >= 0; --i)
                    if (shared["key" + std::to_string(i)].intValue() != i || copy["key" + std::to_string(i)].intValue() != i)
                        std::abort();
                if (shared["missing"] || (t == 0 && copy["key100"].intValue() != 100)) std::abort();
            });
        }
        for (auto& th : threads) th.join();
    }
}

TEST(Value, ADictionaryMadeInOneBlockWithItsEntriesChangesLikeAnyOther) {
    // Decoders make a dictionary and its entries as one block; changing it
    // later moves the entries out of that block's room when they outgrow it.
    for (int count : {0, 3, 20}) {  // empty, scanned, and indexed by hash
        auto make = [count] {
            std::vector<ns::Dictionary::Entry> entries;
            for (int i = 0; i < count; ++i) entries.emplace_back("key" + std::to_string(i), Value(std::string(20, 'a' + i)));
            return Value::dictionaryOfUniqueEntries(entries.data(), entries.size());
        };
        Value v = make();
        const Value shared = v;
        ns::Dictionary& d = v.mutableDictionary();  // shared: a copy of its own
        d.set("added", 1);
        EXPECT_EQ(shared.count(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(v.count(), static_cast<std::size_t>(count + 1)) << count;

        Value only = make();
        ns::Dictionary& inPlace = only.mutableDictionary();  // not shared: changed in its block
        for (int i = 0; i < 40; ++i) inPlace.set("more" + std::to_string(i), i);
        EXPECT_TRUE(inPlace.remove("more0"));
        if (count > 0) {
            EXPECT_TRUE(inPlace.remove("key0"));
            EXPECT_EQ(inPlace["key1"].asString(), std::string(20, 'b'));
        }
        EXPECT_EQ(inPlace["more39"].intValue(), 39);
        EXPECT_EQ(inPlace.size(), static_cast<std::size_t>(count + 40 - 1 - (count > 0)));

        Value emptied = make();
        const ns::Dictionary taken = std::move(emptied.mutableDictionary());  // moved out of the block's room
        EXPECT_EQ(taken.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(emptied.asDictionary().empty());
        emptied.mutableDictionary().set("again", "x");  // the room is there to use again
        EXPECT_EQ(emptied["again"].asString(), "x");
        if (count > 0) {
            EXPECT_EQ(taken["key" + std::to_string(count - 1)].asString(), std::string(20, 'a' + count - 1));
        }
        EXPECT_TRUE(make().isEqual(Value(taken)));
    }
}

TEST(Value, AnArrayMadeInOneBlockWithItsElementsChangesLikeAnyOther) {
    for (int count : {0, 1, 5}) {
        auto make = [count] {
            std::vector<Value> elements;
            for (int i = 0; i < count; ++i) elements.emplace_back(std::string(20, 'a' + i));
            return Value::arrayOfElements(elements.data(), elements.size());
        };
        const Value shared = make();
        Value v = shared;
        v.mutableArray().push_back(1);  // shared: a copy of its own
        EXPECT_EQ(shared.count(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(v.count(), static_cast<std::size_t>(count + 1)) << count;

        Value only = make();
        ns::Array& a = only.mutableArray();  // not shared: grows out of its block's room
        for (int i = 0; i < 10; ++i) a.push_back(i);
        if (count > 0) a.push_back(a[0]);  // an element of the array itself, while it grows
        a.insert(a.begin(), "first");
        a.erase(a.begin() + 1, a.begin() + 1 + count);
        EXPECT_EQ(a.front().asString(), "first") << count;
        EXPECT_EQ(a[1].intValue(), 0) << count;
        EXPECT_EQ(a.back().asString(), count > 0 ? std::string(20, 'a') : std::string()) << count;
        EXPECT_EQ(a.size(), static_cast<std::size_t>(11 + (count > 0))) << count;

        Value emptied = make();
        const ns::Array taken = std::move(emptied.mutableArray());  // moved out of the block's room
        EXPECT_TRUE(emptied.asArray().empty());
        emptied.mutableArray().push_back("again");
        EXPECT_EQ(emptied[0].asString(), "again");
        EXPECT_TRUE(make().isEqual(Value(taken)));
    }
}

TEST(Value, ArraysEditLikeStandardVectors) {
    // Each edit against std::vector doing the same to the same elements.
    ns::Array a;
    std::vector<int> expected;
    auto same = [&] {
        ASSERT_EQ(a.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(a[i].intValue(), expected[i]) << i;
    };
    for (int i = 0; i < 6; ++i) a.push_back(i), expected.push_back(i);
    a.insert(a.begin() + 2, 10), expected.insert(expected.begin() + 2, 10);
    same();
    a.insert(a.end(), a[0]), expected.insert(expected.end(), expected[0]);
    a.insert(a.begin(), a[3]), expected.insert(expected.begin(), expected[3]);
    same();
    const std::vector<Value> more{7, 8, 9};
    a.insert(a.begin() + 1, more.begin(), more.end()), expected.insert(expected.begin() + 1, {7, 8, 9});
    same();
    a.erase(a.begin()), expected.erase(expected.begin());
    a.erase(a.begin() + 2, a.begin() + 5), expected.erase(expected.begin() + 2, expected.begin() + 5);
    a.erase(a.end() - 1), expected.pop_back();
    same();
    a.resize(3), expected.resize(3);
    same();
    a.resize(5);
    EXPECT_TRUE(a[4].isNil());
    EXPECT_THROW(a.at(5), std::out_of_range);
    EXPECT_EQ(a, ns::Array(a.begin(), a.end()));
}

TEST(Value, DescriptionMatchesThePlatform) {
    Value d = Value::dictionary({{"name", "a b"}, {"n", 3}, {"list", Value::array({"x", Value::null()})}});
    EXPECT_EQ(d.description(), "{\n    name = \"a b\";\n    n = 3;\n    list = (\n        x,\n        <null>\n    );\n}");
    EXPECT_EQ(Value(ns::Data({0x0a, 0x1b, 0x2c, 0x3d, 0x4e})).description(), "<0a1b2c3d 4e>");
    EXPECT_EQ(Value().description(), "(null)");
}

TEST(Error, CarriesDomainCodeAndDescription) {
    auto underlying = ns::Error::create(ns::kPOSIXErrorDomain, 2);
    ns::Dictionary info{{ns::kUnderlyingErrorKey, underlying}};
    auto e = ns::Error::create(ns::kURLErrorDomain, ns::kURLErrorTimedOut, info);
    EXPECT_EQ(e->code(), -1001);
    EXPECT_EQ(e->underlyingError(), underlying);
    EXPECT_EQ(e->localizedDescription(), "The operation couldn\u2019t be completed. (NSURLErrorDomain error -1001.)");
    EXPECT_EQ(ns::Error::withDescription("D", 1, "boom")->localizedDescription(), "boom");
}
