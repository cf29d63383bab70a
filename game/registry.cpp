// The game's classes, registered in one explicit list.
namespace game {
void RegisterGameClasses() {}
}  // namespace game
