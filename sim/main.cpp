// Passes the command line to VekSimMain and returns its exit code.
extern "C" int VekSimMain(int argc, char** argv);

int main(int argc, char** argv) { return VekSimMain(argc, argv); }
