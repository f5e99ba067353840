// The makers' tool's sub-commands; each returns the process exit code.
#pragma once

namespace sr::tool {

int run_main(int argc, char** argv);     // run SCENARIO...
int lint_main(int argc, char** argv);    // lint [SCENE...]
int shot_main(int argc, char** argv);    // shot SCENE ... OUT.png
int monkey_main(int argc, char** argv);  // monkey --seed S --events N
int dump_main(int argc, char** argv);    // dump SCENE
int presses_main(int argc, char** argv); // presses SCENARIO
int sheet_main(int argc, char** argv);   // sheet SCENE OUT.png [SCENARIO]

}  // namespace sr::tool
