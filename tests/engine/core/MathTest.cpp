/*
 * Pins the conventions of the math functions with inputs whose results can be worked out by hand.
 * Vectors are compared to within 0.001, and rotations mostly by what they do to an axis or by the
 * angle between them, because several sets of Euler angles can describe one rotation. The curve
 * test parses short texts and samples them inside and outside their keys.
 */
#include "engine/core/Math.h"

#include <gmock/gmock.h>

#include "engine/core/Errors.h"

namespace {

MATCHER_P(IsNear, expected, "") {
    return Distance(arg, expected) < 1e-3f;
}

TEST(Math, RotationsAreLeftHandedAndGoAboutZThenXThenY) {
    EXPECT_THAT(Euler(0, 90, 0) * Axis::Forward, IsNear(Axis::Right));
    EXPECT_THAT(Euler(90, 0, 0) * Axis::Forward, IsNear(-Axis::Up));
    EXPECT_THAT(Euler(0, 0, 90) * Axis::Right, IsNear(Axis::Up));
    // This case fixes the order: Z turns Right to Up, X turns Up to Forward, and Y turns Forward
    // to Right.
    EXPECT_THAT(Euler(90, 90, 90) * Axis::Right, IsNear(Axis::Right));
}

TEST(Math, EulerAnglesGiveTheRotationBack) {
    // Angles come back between 0 and 360, so -30 becomes 330 and -100 becomes 260.
    EXPECT_THAT(EulerAngles(Euler(-30, -100, 20)), IsNear(Vec3{330, 260, 20}));
    EXPECT_THAT(EulerAngles(Euler(0, 180, 0)), IsNear(Vec3{0, 180, 0}));
    for (const Vec3& angles : {Vec3{90, 40, 10}, Vec3{-90, 40, 10}, Vec3{170, 5, 300}}) {
        EXPECT_NEAR(Angle(Euler(EulerAngles(Euler(angles))), Euler(angles)), 0, 0.01) << angles.x;
    }
}

TEST(Math, LookRotationCopesWithEveryDirection) {
    for (const Vec3& direction : {Vec3{3, 1, -2}, -Axis::Forward, Axis::Up, -Axis::Up}) {
        EXPECT_THAT(LookRotation(direction) * Axis::Forward, IsNear(Normalized(direction)));
    }
    EXPECT_THAT(LookRotation({1, 0, 1}) * Axis::Up, IsNear(Axis::Up));
    // Here the direction is parallel to the up vector, which leaves no sideways axis to derive
    // from the two.
    EXPECT_THAT(LookRotation(Axis::Right, Axis::Right) * Axis::Forward, IsNear(Axis::Right));
    EXPECT_EQ(LookRotation({0, 0, 0}), Quat{});
}

TEST(Math, BlendsStopAtTheirTargetAndTakeTheShortWay) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 7), 4);
    EXPECT_EQ(MoveTowards(Vec3{0}, Axis::Up, 5), Axis::Up);
    EXPECT_EQ(MoveTowards(1.0f, -5.0f, 2), -1);
    EXPECT_NEAR(Angle(Lerp(Euler(0, 350, 0), Euler(0, 10, 0), 0.5f), Quat{}), 0, 0.01);
    // 270 is 90 degrees away by the short way, so a step of 30 goes to -30, which reads as 330.
    EXPECT_NEAR(EulerAngles(RotateTowards(Quat{}, Euler(0, 270, 0), 30)).y, 330, 0.01);
}

TEST(Math, DegenerateInputGivesPlainAnswers) {
    EXPECT_EQ(Normalized(Vec3{9e-6f, 0, 0}), Vec3{0});
    EXPECT_EQ(Angle(Vec3{0}, Axis::Up), 0);
    EXPECT_EQ(InverseLerp(1, 1, 5), 0);
    // Halves go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // A plain cast of a float outside the range of int, or of NaN, is undefined in C++.
    EXPECT_EQ(TruncateToInt(1e20f), INT32_MAX);
    EXPECT_EQ(TruncateToInt(NAN), 0);
}

TEST(Curve, HoldsLoopsAndNeverOvershoots) {
    const Curve peak = Curve::Parse("0:0 1:4 2:0");
    EXPECT_EQ(peak.Evaluate(0.25f), 1);
    EXPECT_EQ(peak.Evaluate(9), 0);
    // With a loop of length 2, -0.5 wraps to 1.5, where the line from 0 to 4 stands at 3.
    EXPECT_EQ(Curve::Parse("loop 0:0 2:4").Evaluate(-0.5f), 3);

    const Curve smooth = Curve::Parse("smooth 0:0 0.1:0.9 1:1");
    for (int i = 0; i < 100; ++i) ASSERT_LT(smooth.Evaluate(i / 100.0f), smooth.Evaluate((i + 1) / 100.0f)) << i;
    for (const char* text : {"0:0 1", "1:0 0:1", "0:x"}) EXPECT_THROW(Curve::Parse(text), FormatError) << text;
}

}  // namespace
