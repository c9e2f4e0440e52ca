// Placeholder until the desktop backend lands; delete when replaced.
