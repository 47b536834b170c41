#include "engine/core/World.h"
int main() {
  engine::World world;
  world.tick(1.0f / 60);
  return 0;
}
