// Running part of a test as an unprivileged user. Permissions are never refused to root, so a
// read-only folder or an unreadable file is tried, when the tests run as root, in a child process
// that has given up root for the "nobody" user; run by any other user, the check runs in place.
#pragma once

#include <QFile>
#include <QString>
#include <cstdio>
#include <exception>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qimtara::test_support {

struct UnprivilegedRun {
    bool ran = false;
    std::string skipReason; // why it could not run, when it did not
    int failures = 0; // what the check returned: 0 when it held
};

// The check returns the number of its failures and prints what failed to stderr.
inline UnprivilegedRun runUnprivileged(const std::function<int()>& check)
{
    if (::geteuid() != 0)
        return {true, {}, check()};
    constexpr uid_t kNobody = 65534;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return {false, "cannot start a child process to give up root", 0};
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0
            || ::geteuid() == 0)
            ::_exit(125);
        int failures = 1;
        try {
            failures = check();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        }
        std::fflush(nullptr);
        ::_exit(failures > 100 ? 100 : failures);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return {true, {}, 1};
    if (WEXITSTATUS(status) == 125)
        return {false, "running as root and cannot become the unprivileged user nobody", 0};
    return {true, {}, WEXITSTATUS(status)};
}

// Lets every user reach (and, with `writable`, write in) a test's folder.
inline bool openToEveryone(const QString& folder, bool writable = false)
{
    return ::chmod(QFile::encodeName(folder).constData(), writable ? 0777 : 0755) == 0;
}

} // namespace qimtara::test_support
