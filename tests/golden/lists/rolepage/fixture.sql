-- Three roles for "Pagina de ROL" in 2026 (see tests/lists/domain/RolePageTest.cpp for the rules):
--   1 "7" DEAL: buildings 200 owed at 1 January with 15 penalties, tax of the year 300
--     of which 50 is a veterans' exemption; vehicles exempted by 20 with no debt row;
--     sanitation 100 reduced by 10; a purchase bordereau of 40; a receipt of 250 and a
--     bank order of 45
--   2 "3" DEAL, no penalties (NOTAX): a fine of 80 of 2025 still owed
--   3 "1" VALE: nothing
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (1, 'DEAL', '7', 'POP ION', '1800101', 'Unirii', '1', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (2, 'DEAL', '3', 'ION ANA', '2800101', 'Morii', '2', 'FIZICA', 'DA');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (3, 'VALE', '1', 'VALE VASILE', '1800103', 'Morii', '3', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATORI, DATOR, MAJORI, MAJOR, SUMA, REST, TIP) VALUES (1, 1, 'DEAL', '7', 'Impozit pe cladiri', 200, 200, 15, 15, 300, 300, 'M');
INSERT INTO ScVeterani (IDSCUT, IDGOS, SCCLAD, SCCC, SCTI, SCTE, SCAUTO) VALUES (1, 1, 50, 0, 0, 0, 20);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-01', 'DEAL', '7', 'Impozit pe cladiri', 'Cladire', '', 250, 250, 0, 0, 'M', 'mp', 85);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, SUMA2, REDUC, REST, RESTINI, TIP, UM, CANT)
  VALUES (2, 1, '2026-02-01', 'DEAL', '7', 'Salubritate', 'Salubritate', 'Decizie', 12, 100, 100, 10, 0, 0, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (3, 2, '2025-06-10', 'DEAL', '3', 'Amenzi', 'Amenda', 'PV', 4, 0, 0, 80, 80, 'M', '', 0);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC)
  VALUES (1, 1, 'Impozit pe cladiri', 'Contract 9', 9, 'Cumparare', 'Cumparare', '2026-02-01', '2026-12-31', 40, 40);
INSERT INTO Chitante (IDCHIT, IDGOS, NR, DATAI, SATUL, ROL, GRUPA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, TIP)
  VALUES (1, 1, 101, '2026-03-02', 'DEAL', '7', 'Impozit pe cladiri', 200, 15, 0, 50, 0, 0, 265, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, NR, DATAI, SATUL, ROL, GRUPA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, TIP)
  VALUES (2, 1, 7, '2026-03-05', 'DEAL', '7', 'Salubritate', 0, 0, 0, 45, 0, 0, 45, 'O');
INSERT INTO Chitante (IDCHIT, IDGOS, NR, DATAI, SATUL, ROL, GRUPA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, TIP)
  VALUES (3, 2, 5, '2026-03-06', 'DEAL', '3', 'Amenzi', 30, 4, 0, 0, 0, 0, 34, 'C');
