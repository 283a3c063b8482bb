/*
 * Turns the command line into options and hands them to the simulation; refused arguments exit
 * with 2, help exits with 0, and otherwise RunSim's result is the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = lockstep::SimOptions::Parse(args, error);
    if (!options) {
        std::cerr << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << lockstep::SimOptions::Usage() << "\n" << lockstep::SimOptions::Help();
        return 0;
    }
    return lockstep::RunSim(*options, std::cout, std::cerr);
}
