// catcards: the game's executable. The whole run is Content::RunGame.
#include "content/GameApp.h"

int main(int argc, char** argv) {
    return Content::RunGame(argc, argv);
}
