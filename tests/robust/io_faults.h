// Switchable failures of the libc calls a save goes through. The test binary
// defines open, write, fsync and rename itself and passes them on to libc;
// only while a test arms a fault, on the arming thread, does one of them fail.
#pragma once

#include <cerrno>

namespace sr::test::io {

enum class Call { Open, Write, Fsync, Rename };
const char* name(Call c);

// From now on counts the calls of kind `c` made by this thread and fails the
// `nth` one (1-based) with `err`. nth 0 only counts.
void arm(Call c, int nth, int err = EIO);
void disarm();
int calls();   // calls of the armed kind since arm()
bool fired();  // the armed failure happened

// Arms for the lifetime of the object.
struct Fault {
    Fault(Call c, int nth, int err = EIO) { arm(c, nth, err); }
    ~Fault() { disarm(); }
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
};

}  // namespace sr::test::io
