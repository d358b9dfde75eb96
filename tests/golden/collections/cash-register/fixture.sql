-- The worked day of the cash register, 02.03.2026, between a few other days.
-- CASA1: on 27.02 a receipt of 300; on 02.03 a receipt of 146 + 60, a receipt
-- cancelled afterwards (PLATNUME ANULAT, amounts 0), a payment order giving back
-- 40 of credit, a bank transfer of 500 and a compensation note of 80 (neither moves
-- cash). CASA2: a receipt of 10 on 05.01, on 02.03 a receipt of 120 and a payment
-- out of 30, on 03.03 only a payment order of 25. ADMIN, by hand: 250 taken to
-- the bank on 27.02, 100 received and 70 paid out on 02.03.
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (1, 2, 1, 'ZZ', 7, '2026-01-05', 'Deal', '2', 'Salubritate', '21.A.5', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA2', 10, 10, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (2, 1, 2, 'VLD', 100, '2026-02-27', 'Deal', '1', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 1', 'F', 'Pop Ion 1', 'CASA1', 200, 200, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (2, 1, 2, 'VLD', 100, '2026-02-27', 'Deal', '1', 'Salubritate', '21.A.5', 'Pop Ion 1', 'F', 'Pop Ion 1', 'CASA1', 100, 100, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, RESTANTA, MAJOREST, CURENT, MAJOR, REDUCERE, TOTAL, TIP)
  VALUES (3, 1, 3, 'VLD', 101, '2026-03-02', 'Deal', '1', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 1', 'F', 'Pop Ion 1', 'CASA1', 50, 5, 100, 1, 10, 146, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (3, 1, 3, 'VLD', 101, '2026-03-02', 'Deal', '1', 'Salubritate', '21.A.5', 'Pop Ion 1', 'F', 'Pop Ion 1', 'CASA1', 60, 60, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (4, 2, 4, 'VLD', 102, '2026-03-02', 'Deal', '2', 'Salubritate', '21.A.5', 'Pop Ion 2', 'F', 'ANULAT', 'CASA1', 0, 0, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, DEPOZIT, TOTAL, TIP)
  VALUES (5, 1, 5, '-', 3, '2026-03-02', 'Deal', '1', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 1', 'F', 'Pop Ion 1', 'CASA1', -40, -40, 'O');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (6, 2, 6, '-', 55, '2026-03-02', 'Deal', '2', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA1', 500, 500, 'V');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (7, 2, 7, '-', 4, '2026-03-02', 'Deal', '2', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA1', 80, 80, 'N');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, DEPOZIT, TOTAL, TIP)
  VALUES (7, 2, 7, '-', 4, '2026-03-02', 'Deal', '2', 'Salubritate', '21.A.5', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA1', -80, -80, 'N');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (8, 2, 8, 'ZZ', 8, '2026-03-02', 'Deal', '2', 'Salubritate', '21.A.5', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA2', 120, 120, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (9, -1, -1, '', 12, '2026-03-02', 'Salubritate', '21.A.5', 'Firma SRL', 'J', 'Firma SRL', 'CASA2', -30, -30, 'O');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, DEPOZIT, TOTAL, TIP)
  VALUES (10, 2, 10, '-', 13, '2026-03-03', 'Deal', '2', 'Impozit pe cladiri', '21.A.1', 'Pop Ion 2', 'F', 'Pop Ion 2', 'CASA2', -25, -25, 'O');
INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (1, '2026-02-27', 'Depunere numerar la banca', 21, 'ADMIN', 250, 0);
INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (2, '2026-03-02', 'Incasare avans spectacol', 0, 'ADMIN', 0, 100);
INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (3, '2026-03-02', 'Ridicare numerar', 22, 'ADMIN', 70, 0);
