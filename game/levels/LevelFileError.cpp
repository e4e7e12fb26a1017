/*
 * Composes what() from all three parts before moving each into its member; the base is initialised
 * first.
 */
#include "game/levels/LevelFileError.h"

#include <utility>

namespace game {

LevelFileError::LevelFileError(std::string file, std::string field, std::string problem)
    : std::runtime_error(file + ": " + field + ": " + problem),
      _file(std::move(file)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

}  // namespace game
