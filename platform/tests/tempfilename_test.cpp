/*
 * Checks that a CTempFileName makes a file whose path contains /$T~ and that destruction deletes
 * it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/tempfilename.h"

TEST(TempFileName, MadeAndDeleted)
{
    std::string path;
    {
        CTempFileName temp;
        ASSERT_TRUE(temp.IsValid());
        path = temp.GetPath();
        EXPECT_NE(path.find("/$T~"), std::string::npos);
        EXPECT_EQ(access(path.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
