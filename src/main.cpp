#include "app.h"

int main(int argc, char **argv) {
    zestiva::ZestivaApplication app(argc, argv);
    zestiva::MyApp *root = zestiva::startApplication();
    const int rc = app.exec();
    delete root;
    return rc;
}
