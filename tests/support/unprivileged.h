// Runs the current test again as the unprivileged user "nobody" in a child process, for the
// cases that root (as in CI) would pass through file permissions. The child is this test program,
// started by setpriv (util-linux) with a filter naming only the current test.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// True when the caller runs the test body itself (not root); false when the body ran as "nobody"
// in a child, whose result has then been checked here.
inline bool RunBodyUnprivileged() {
    if (::geteuid() != 0) return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find this test program to run it again";
        return false;
    }
    self[n] = '\0';
    pid_t child = ::fork();
    if (child == 0) {
        ::execlp("setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", self, filter.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test run as \"nobody\" failed (status " << status << "); its output is above";
    return false;
}

}  // namespace testsupport
