// The makers' tool's sub-commands (main.cpp's table names their options);
// each returns the process exit code.
#pragma once

namespace sr::tool {

class CommandLine;

int run_main(const CommandLine& line);      // run SCENARIO...
int lint_main(const CommandLine& line);     // lint [SCENE...]
int shot_main(const CommandLine& line);     // shot SCENE ... OUT.png
int monkey_main(const CommandLine& line);   // monkey --seed S --events N
int dump_main(const CommandLine& line);     // dump SCENE
int presses_main(const CommandLine& line);  // presses SCENARIO
int sheet_main(const CommandLine& line);    // sheet SCENE OUT.png [SCENARIO]

}  // namespace sr::tool
