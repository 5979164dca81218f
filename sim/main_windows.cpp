// vek-sim.exe: the scenario runner lives in the stand-in hook library.
extern "C" __declspec(dllimport) int VekSimMain(int argc, char** argv);

int main(int argc, char** argv) { return VekSimMain(argc, argv); }
