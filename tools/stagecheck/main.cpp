/*
 * Passes the arguments after the program's name to the command, whose result becomes the exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "StageCheckCommand.h"

int main(int argc, char** argv) {
    return lockstep::StageCheckCommand::Run(std::vector<std::string>(argv + 1, argv + argc),
                                            std::cout, std::cerr);
}
