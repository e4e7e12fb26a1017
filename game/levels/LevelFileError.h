#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A level file that cannot be played: which file, which field (a JSON path such as
// "$.rivals[2].aggression", or "$" for the file as a whole) and what is wrong with it.
// what() reads "<file>: <field>: <problem>", the one line a designer needs.
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(std::string file, std::string field, std::string problem);

    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    std::string _field;
    std::string _problem;
};

}  // namespace game
