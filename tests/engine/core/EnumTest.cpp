/*
 * Checks that enums declared with ENUM and FLAGS turn into names and back, including values that
 * have no name.
 */
#include "engine/core/Enum.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Road {
    ENUM(Lane, Left = -1, Middle, Right, Sky = 0x10, Default = Middle);
};
FLAGS(Side, None = 0, Top = 1, Bottom = 1 << 1, Back = 1 << 31, Ends = Top | Back);

TEST(EnumTest, NamesAreReadBothWays)
{
    EXPECT_EQ(EnumName(Road::Lane::Right), "Right");
    // Default and Middle are both 0, and the name declared first is given.
    EXPECT_EQ(EnumName(Road::Lane::Default), "Middle");
    EXPECT_EQ(EnumName(Road::Lane(7)), "7");
    EXPECT_EQ(ParseEnum<Road::Lane>("Sky"), Road::Lane::Sky);
    EXPECT_EQ(ParseEnum<Road::Lane>("-1"), Road::Lane::Left);
    EXPECT_EQ(ParseEnum<Road::Lane>("left"), std::nullopt);
    EXPECT_EQ(ParseEnum<Road::Lane>(""), std::nullopt);
}

TEST(EnumTest, FlagsAreJoined)
{
    EXPECT_EQ(EnumName(Side::Top | Side::Bottom), "Top, Bottom");
    // A name that matches the whole value goes before a joined list.
    EXPECT_EQ(EnumName(Side::Top | Side::Back), "Ends");
    // Bit 4 has no name, so the whole value is written as a number rather than only its Top part.
    EXPECT_EQ(EnumName(Side(5)), "5");
    EXPECT_EQ(ParseEnum<Side>("Bottom, Back"), Side::Bottom | Side::Back);
}

}  // namespace
}  // namespace engine
