#pragma once

/* Greets someone by name; returns the number of characters written. */
int greet(const char *name);
