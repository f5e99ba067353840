// The browser page's scenario mode (?run=FILE): a walkthrough played on the
// page itself, on the page's own progress, so a reload sees what it unlocked.
#pragma once

namespace sr::web {

// Plays one scenario file packed with the page, prints "N passed, N failed"
// once the progress is kept, and returns the runner's exit status.
int run_scenario(const char* file);

}  // namespace sr::web
