// Stands in for the help viewer in tests of the program's side of the channel: appends
// every line it receives to the file named by its argument and, when its input ends,
// "EOF" before it exits.
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string line;
    auto record = [&](const std::string& text) {
        if (FILE* f = std::fopen(argv[1], "a")) {
            std::fprintf(f, "%s\n", text.c_str());
            std::fclose(f);
        }
    };
    while (std::getline(std::cin, line)) record(line);
    record("EOF");
    return 0;
}
