/*
 * Checks that the string-keyed dictionary replaces the value of an existing key, compares keys by
 * exact bytes and full length, and returns null for a key that is absent or removed.
 */
#include "zmstringdictionary.h"

#include <gtest/gtest.h>

TEST(ZMStringDictionaryTest, InsertReplacesAndFindTellsKeysApartByEveryByte)
{
    ZMStringDictionary<int> dictionary;
    dictionary.InsertOrReplace("KV6240", 1);
    dictionary.InsertOrReplace(ZMString("A\0B", 3), 2);
    dictionary.InsertOrReplace("KV6240", 3);
    // Three inserts, two entries: the second "KV6240" overwrote 1 with 3.
    EXPECT_EQ(dictionary.Size(), 2u);
    ASSERT_NE(dictionary.Find("KV6240"), nullptr);
    EXPECT_EQ(*dictionary.Find("KV6240"), 3);
    EXPECT_EQ(dictionary.Find("kv6240"), nullptr); // exact case
    EXPECT_EQ(dictionary.Find("A"), nullptr);      // the embedded zero byte counts
    ASSERT_NE(dictionary.Find(ZMString("A\0B", 3)), nullptr);
    EXPECT_TRUE(dictionary.Remove("KV6240"));
    EXPECT_EQ(dictionary.Find("KV6240"), nullptr);
}
