/*
 * Defines open, write, fsync and rename in the test binary, so calls that resolve to these symbols
 * come here first. Each wrapper asks fail_now whether to fail, and otherwise forwards to the next
 * definition, found through dlsym. The state is per thread: arm resets the count and disarm stops
 * it.
 */
#include "robust/io_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

namespace sr::test::io {

namespace {

// Per thread, so the sound and video threads of other suites never trip it.
thread_local bool armed = false;
thread_local Call kind = Call::Open;
thread_local int nth = 0, seen = 0, error = EIO;
thread_local bool has_fired = false;

// True when this call of kind `c` is the one to fail (errno is then set).
bool fail_now(Call c) {
    if (!armed || c != kind) return false;
    // With nth 2 the first call passes, the second fails and the third passes again. The count is
    // at least 1 here, so nth 0 never matches.
    if (++seen != nth) return false;
    has_fired = true;
    errno = error;
    return true;
}

template <class F>
F real(const char* symbol) {
    // RTLD_NEXT skips this binary's own definition; finding that one would make the wrapper call
    // itself forever.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

const char* name(Call c) {
    switch (c) {
        case Call::Open: return "open";
        case Call::Write: return "write";
        case Call::Fsync: return "fsync";
        case Call::Rename: return "rename";
    }
    return "?";
}

void arm(Call c, int n, int err) {
    kind = c;
    nth = n;
    error = err;
    seen = 0;
    has_fired = false;
    armed = true;
}
// Leaves the count and the fired flag readable until the next arm().
void disarm() { armed = false; }
int calls() { return seen; }
bool fired() { return has_fired; }

}  // namespace sr::test::io

using sr::test::io::Call;
using sr::test::io::fail_now;
using sr::test::io::real;

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // O_TMPFILE includes the O_DIRECTORY bit, so all its bits are compared; otherwise a plain
    // directory open would read a mode nobody passed.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    if (fail_now(Call::Open)) return -1;
    static auto next = real<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
    if (fail_now(Call::Write)) return -1;
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, buf, n);
}

int fsync(int fd) {
    if (fail_now(Call::Fsync)) return -1;
    static auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

int rename(const char* from, const char* to) noexcept {
    if (fail_now(Call::Rename)) return -1;
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

}  // extern "C"
