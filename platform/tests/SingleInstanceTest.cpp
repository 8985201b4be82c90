/*
 * Checks that one copy at a time holds the claim, and that a refused copy can ask the holder to
 * come forward.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/TempFolder.h"

namespace platform {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedAndRaisesTheFirst) {
  TempFolder folder;
  // The folder's random name makes this one unique, so test runs side by side do not meet.
  const std::string name = "nuvo-test-instance-" + folder.Path().filename().string();
  SingleInstance first;
  ASSERT_TRUE(first.Claim(folder / "lock", name));
  EXPECT_FALSE(first.RaiseRequested());

  SingleInstance second;
  EXPECT_FALSE(second.Claim(folder / "lock", name));
  EXPECT_TRUE(SingleInstance::AskFirstToRaise(name));
  EXPECT_TRUE(first.RaiseRequested());
  EXPECT_FALSE(first.RaiseRequested());  // one request, answered once
}

TEST(SingleInstance, TheClaimEndsWithTheFirstCopy) {
  TempFolder folder;
  const std::string name = "nuvo-test-instance-end-" + folder.Path().filename().string();
  {
    // The inner scope destroys the first copy, which must release both the lock and the name.
    SingleInstance first;
    ASSERT_TRUE(first.Claim(folder / "lock", name));
  }
  EXPECT_FALSE(SingleInstance::AskFirstToRaise(name));
  SingleInstance next;
  EXPECT_TRUE(next.Claim(folder / "lock", name));
}

}  // namespace
}  // namespace platform
