// TOLVTransport.dat: the companion script's record of the wagons it has
// moved. Only ever read.
#pragma once

#include <string_view>

// True when three consecutive numbers of the file lie within 3.0 of the
// position on every axis (boundary included). A missing file gives false.
bool FindCompanionTransport(float x, float y, float z);

// The same search in the text of such a file.
bool FindCompanionTransportIn(std::string_view text, float x, float y, float z);
