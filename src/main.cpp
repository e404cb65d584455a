#include "application.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.init();
    app.start();
    return app.exec();
}
